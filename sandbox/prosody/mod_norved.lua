-- What the platform's server adds to XMPP: it acknowledges messages, pushes the room list, delivers to rooms that
-- nobody joins, keeps push tokens, and delivers again at the next login whatever was not receipted.
local array = require "util.array";
local jid = require "util.jid";
local json = require "util.json";
local new_id = require "util.uuid".generate;
local server = require "net.server";
local st = require "util.stanza";
local xml = require "util.xml";

local host = module.host;
local school = json.decode(assert(io.open(prosody.paths.data .. "/school.json")):read("a"));

local withholding = false;
local heard = {}; -- by identity: the stanzas it has sent, while the school asks for them to be kept
local push_tokens = {};
local authentications = array(); -- the mechanism of each <auth> that a client has sent

-- Ahead of the SASL module, so that an attempt counts whatever becomes of it.
module:hook("stanza/urn:ietf:params:xml:ns:xmpp-sasl:auth", function (event)
	authentications:push(event.stanza.attr.mechanism or "");
end, 1000);

local function send_to(identity, text)
	local user = prosody.hosts[host].sessions[identity];
	local online = false;
	for _, session in pairs(user and user.sessions or {}) do
		if session.presence then
			session.send(text);
			online = true;
		end
	end
	return online;
end

-- Messages that wait for their receipt. Every change is appended to a file, from which a restart rebuilds them.

local waiting = {}; -- by identity, then by message id
local changes = 0;

local function apply(change)
	changes = changes + 1;
	waiting[change.identity] = waiting[change.identity] or {};
	waiting[change.identity][change.id] = change.text and { order = changes, id = change.id, text = change.text };
end

local journal = assert(io.open(prosody.paths.data .. "/waiting.jsonl", "a+"));
for line in journal:lines() do
	local change = json.decode(line);
	if change then apply(change); end
end

local function record(change)
	apply(change);
	journal:write(json.encode(change), "\n"):flush();
end

local function waiting_for(identity)
	local list = {};
	for _, message in pairs(waiting[identity] or {}) do list[#list + 1] = message; end
	table.sort(list, function (a, b) return a.order < b.order; end);
	return list;
end

local function deliver(identity, stanza)
	stanza.attr.to = jid.join(identity, host);
	local text = tostring(stanza);
	if stanza.attr.id then record({ identity = identity, id = stanza.attr.id, text = text }); end
	return send_to(identity, text);
end

-- Rooms

local function is_member(room, identity)
	for _, member in ipairs(room.members) do
		if member == identity then return true; end
	end
	return false;
end

local function room_list(identity)
	local iq = st.iq({ type = "set", id = new_id(), from = host }):tag("muc", { xmlns = "com:norved.rooms.all" });
	for _, room in ipairs(school.rooms) do
		if is_member(room, identity) then iq:text_tag("room", room.code .. "#" .. room.name); end
	end
	return iq;
end

local function deliver_to_room(code, sender, stanza)
	for _, room in ipairs(school.rooms) do
		if room.code == code and is_member(room, sender) then
			stanza.attr.from = jid.join(code, "conference." .. host, sender);
			for _, member in ipairs(room.members) do
				if member ~= sender then deliver(member, stanza); end
			end
			return true;
		end
	end
	return false;
end

module:hook("presence/initial", function (event)
	local session = event.origin;
	session.send(room_list(session.username));
	for _, message in ipairs(waiting_for(session.username)) do session.send(message.text); end
end);

-- The colleague who answers while he is not signed in himself. He answers right after the acknowledgement and keeps
-- no time of his own, so that the same steps of a test always meet his answer at the same point.

local answered = {};
local answers = 0;

local function answer(identity, id)
	if answered[id] then return; end
	answered[id] = true;
	local text = school.answers[answers % #school.answers + 1];
	answers = answers + 1;
	deliver(identity, st.message({ type = "chat", id = new_id(), from = jid.join(school.colleague, host) }, text));
end

-- What clients send

local function handle_message(session, stanza)
	local sender, id = session.username, stanza.attr.id;
	local node, domain = jid.split(stanza.attr.to or session.full_jid);
	if stanza:get_child("recvok", "com:norved.recvflag") then
		if id then record({ identity = sender, id = id }); end
		if node and domain == host then send_to(node, stanza); end
		return true;
	end
	if not (id and node and stanza:get_child("body")) then return; end

	local acknowledgement = st.message({ type = stanza.attr.type, id = id, from = host }):tag("sendok");
	local answers_it = false;
	if domain == host then
		answers_it = not deliver(node, stanza) and node == school.colleague;
	elseif domain ~= "conference." .. host or not deliver_to_room(node, sender, stanza) then
		return;
	end
	if not withholding then session.send(acknowledgement); end
	if answers_it then answer(sender, id); end
	return true;
end

local function handle_push_query(session, stanza)
	local query = stanza.tags[1];
	local action = query and query.name == "applePush" and query.attr.xmlns:match("^jabber:iq:token:(%a+)$");
	if not action or stanza.attr.to ~= host .. "@applepush." .. host then return; end
	if action ~= "clean" then push_tokens[session.username] = action == "bind" and query.attr.token or nil; end
	session.send(st.reply(stanza));
	return true;
end

-- Syncs: a ping whose answer the school waits for on its control connection. The server starts nothing of its own
-- accord and each direction keeps its order, so once a client has answered one and sent nothing else since answering
-- the one before, all that either side has sent has been dealt with.

local syncs = {}; -- by ping id: the control connection that waits, until the client answers
local quiet = {}; -- by identity: true while it has sent nothing else since it answered a sync

local function answer_sync(session, stanza)
	local waiting = syncs[stanza.attr.id];
	if stanza.name ~= "iq" or waiting == nil then return false; end
	-- A second session answers too, late.
	syncs[stanza.attr.id] = false;
	if waiting then
		waiting.connection:write(json.encode({ answer = quiet[session.username] == true }) .. "\n");
		quiet[session.username] = true;
	end
	return true;
end

module:hook("pre-stanza", function (event)
	local session, stanza = event.origin, event.stanza;
	if not session.username then return; end
	if answer_sync(session, stanza) then return true; end
	quiet[session.username] = nil;
	if school.listens then
		heard[session.username] = heard[session.username] or {};
		table.insert(heard[session.username], tostring(stanza));
	end
	if stanza.name == "message" then return handle_message(session, stanza); end
	if stanza.name == "iq" then return handle_push_query(session, stanza); end
end);

-- The school's commands: a line of JSON in, a line of JSON out, which a command that returns `later` writes itself.

local commands = {};
local later = {};

function commands.ready()
	return true;
end

function commands.deliver(request)
	for _, text in ipairs(request.stanzas) do deliver(request.identity, assert(xml.parse(text))); end
	return true;
end

function commands.write(request)
	return send_to(request.identity, request.text);
end

function commands.withhold(request)
	withholding = request.on;
	return true;
end

function commands.heard(request)
	local found = array();
	for _, text in ipairs(heard[request.identity] or {}) do
		if text:find(request.piece or "", 1, true) then found:push(text); end
	end
	return found;
end

function commands.waiting(request)
	local ids = {};
	for i, message in ipairs(waiting_for(request.identity)) do ids[i] = message.id; end
	return array(ids);
end

function commands.authentications()
	return authentications;
end

function commands.token(request)
	return push_tokens[request.identity] or "";
end

function commands.online(request)
	return send_to(request.identity, " ");
end

-- Answered once the identity's client has answered a ping: true when it has sent nothing else since the last sync.
function commands.sync(request, connection)
	local id = "sync-" .. new_id();
	local ping = st.iq({ type = "get", id = id, from = host }):tag("ping", { xmlns = "urn:xmpp:ping" });
	if not send_to(request.identity, ping) then return nil; end
	syncs[id] = { connection = connection };
	return later;
end

local partial = setmetatable({}, { __mode = "k" });

assert(server.addserver("127.0.0.1", module:get_option_number("norved_control_port"), {
	onconnect = function () end;
	ondisconnect = function (connection)
		for id, waiting in pairs(syncs) do
			if waiting and waiting.connection == connection then syncs[id] = false; end
		end
	end;
	onincoming = function (connection, data)
		partial[connection] = partial[connection] or {};
		table.insert(partial[connection], data);
		if data:sub(-1) ~= "\n" then return; end
		local request = json.decode(table.concat(partial[connection]));
		partial[connection] = nil;
		local ok, result = pcall(commands[request.command], request, connection);
		if not ok then module:log("error", "%s: %s", request.command, result); end
		if result ~= later then connection:write(json.encode({ answer = ok and result }) .. "\n"); end
	end;
}, "*a"));
