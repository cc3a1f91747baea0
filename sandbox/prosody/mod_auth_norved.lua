-- Asks the school for an identity's password at every login, so that a changed one holds at once.
local json = require "util.json";
local sasl = require "util.sasl";
local socket = require "socket";
local urlencode = require "util.http".urlencode;

local school = json.decode(assert(io.open(prosody.paths.data .. "/school.json")):read("a"));

local function password_of(identity)
	local connection = socket.connect("127.0.0.1", school.webPort);
	if not connection then return nil; end
	connection:send("GET " .. school.passwordPath .. urlencode(identity) .. " HTTP/1.1\r\nConnection: close\r\n\r\n");
	local reply = connection:receive("*a") or "";
	connection:close();
	return reply:match("^HTTP/%S+ 200.-\r\n\r\n(.*)$");
end

module:provides("auth", {
	user_exists = function (identity) return password_of(identity) ~= nil; end;
	get_sasl_handler = function ()
		return sasl.new(module.host, {
			plain = function (_, identity)
				local password = password_of(identity);
				return password or "", password and true;
			end;
		});
	end;
});
