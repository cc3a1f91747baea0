"""The other person, on an XMPP library that shares nothing with the client: peer.py JID PORT.

Each line of input is a JSON object with "to", "type" and "body" to send; each message that arrives is written as one.
"""
import json
import sys

import slixmpp


def report(**fields):
    print(json.dumps(fields), flush=True)


def send_line():
    line = sys.stdin.readline()
    if not line:
        sys.exit()
    order = json.loads(line)
    client.send_message(mto=order["to"], mtype=order["type"], mbody=order["body"])


async def start(_):
    client.send_presence()
    client.loop.add_reader(sys.stdin, send_line)


def receive(message):
    time = message.xml.findtext("{*}properties/{*}property/{*}value")
    kind = message.xml.findtext("{com:norved.msgtype}msgtype_norv/{com:norved.msgtype}msgtype")
    report(sender=str(message["from"]), type=message["type"], body=message["body"], time=time, kind=kind)


client = slixmpp.ClientXMPP(sys.argv[1], "123456")
client["feature_mechanisms"].unencrypted_scram = True
client.add_event_handler("session_start", start)
client.add_event_handler("message", receive)
client.connect(("127.0.0.1", int(sys.argv[2])), force_starttls=False, disable_starttls=True)
client.loop.run_forever()
