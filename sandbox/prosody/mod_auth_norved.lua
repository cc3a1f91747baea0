-- Asks the school for an identity's password at every login, so that a changed one holds at once.
local json = require "util.json";
local sasl = require "util.sasl";
local socket = require "socket";
local ssl = require "ssl";
local urlencode = require "util.http".urlencode;

local school = json.decode(assert(io.open(prosody.paths.data .. "/school.json")):read("a"));
local patience = 30; -- seconds

-- A school that serves https is spoken to over TLS alone, and must show the certificate that its authority gave
-- 127.0.0.1.
local function names_loopback(certificate)
	local alternatives = certificate:extensions()["2.5.29.17"] or {};
	for _, address in ipairs(alternatives.iPAddress or {}) do
		if address == "127.0.0.1" then return true; end
	end
	return false;
end

local function connect_to_school()
	local connection = socket.connect("127.0.0.1", school.webPort);
	if not connection then return nil; end
	connection:settimeout(patience);
	if school.webAuthority == "" then return connection; end
	local secured, problem = ssl.wrap(connection, {
		mode = "client", protocol = "any", verify = { "peer" }, cafile = school.webAuthority,
		options = { "all", "no_sslv3", "no_tlsv1", "no_tlsv1_1" },
	});
	if secured then
		secured:settimeout(patience);
		local shaken;
		shaken, problem = secured:dohandshake();
		if shaken and names_loopback(secured:getpeercertificate()) then return secured; end
		problem = problem or "the certificate does not name 127.0.0.1";
	end
	module:log("error", "The school's https does not check out: %s", problem);
	connection:close();
	return nil;
end

local function password_of(identity)
	local connection = connect_to_school();
	if not connection then return nil; end
	connection:send("GET " .. school.passwordPath .. urlencode(identity) .. " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
		.. "Connection: close\r\n\r\n");
	-- A peer that closes without a word of TLS leaves what it sent as the partial reply.
	local whole, _, partial = connection:receive("*a");
	local reply = whole or partial or "";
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
