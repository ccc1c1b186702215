"""A loopback SMTP server for the mass-mail tests and benchmark, on aiosmtpd.

Prints "PORT <n>" once it listens on 127.0.0.1. Every accepted message is written to the output
folder as <n>.json with its envelope and its headers and body as Python's email package decodes
them; connections.txt counts the connections.
"""
import argparse
import asyncio
import email
import email.policy
import json
import os
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword, SMTP


class Handler:
    def __init__(self, out, reject, keep, delay=0):
        self.out = out
        self.delay = delay
        self.reject = set(reject)
        self.keep = keep
        self.count = 0
        self.connections = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.reject:
            return "550 5.1.1 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.delay:
            await asyncio.sleep(self.delay)
        self.count += 1
        if self.keep:
            msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
            record = {
                "mail_from": envelope.mail_from,
                "rcpt_tos": envelope.rcpt_tos,
                "subject": str(msg["subject"]),
                "from": str(msg["from"]),
                "reply_to": str(msg["reply-to"]),
                "to": str(msg["to"]),
                "content_type": msg.get_content_type(),
                "charset": msg.get_content_charset(),
                "body": msg.get_content(),
                "tls": session.ssl is not None,
                "auth": session.authenticated,
            }
            with open(os.path.join(self.out, "%d.json" % self.count), "w", encoding="utf-8") as f:
                json.dump(record, f, ensure_ascii=False)
        return "250 OK"


class CountingSMTP(SMTP):
    def connection_made(self, transport):
        super().connection_made(transport)
        h = self.event_handler
        h.connections += 1
        with open(os.path.join(h.out, "connections.txt"), "w") as f:
            f.write(str(h.connections))

    def connection_lost(self, exc):
        super().connection_lost(exc)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--reject", action="append", default=[])
    ap.add_argument("--auth", help="user:password; AUTH is then required")
    ap.add_argument("--cert")
    ap.add_argument("--key")
    ap.add_argument("--no-keep", action="store_true", help="count messages only (benchmark)")
    ap.add_argument("--data-delay", type=float, default=0, help="seconds before each DATA is answered")
    a = ap.parse_args()

    handler = Handler(a.out, a.reject, not a.no_keep, a.data_delay)
    kwargs = {}
    if a.cert:
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(a.cert, a.key)
        kwargs["tls_context"] = ctx
        kwargs["require_starttls"] = True
    if a.auth:
        user, password = a.auth.split(":", 1)

        def authenticator(server, session, envelope, mechanism, auth_data):
            ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user and \
                auth_data.password.decode() == password
            return AuthResult(success=ok)

        kwargs["authenticator"] = authenticator
        kwargs["auth_required"] = True
        kwargs["auth_require_tls"] = bool(a.cert)

    class Ctl(Controller):
        def factory(self):
            return CountingSMTP(self.handler, **self.SMTP_kwargs)

    ctl = Ctl(handler, hostname="127.0.0.1", port=0, server_hostname="localhost", **kwargs)
    # aiosmtpd 1.4 has no port 0 of its own: bind first, then hand the socket's port over.
    import socket
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    ctl.port = s.getsockname()[1]
    s.close()
    ctl.start()
    # The controller's own readiness probe is no client's connection.
    handler.connections = 0
    with open(os.path.join(handler.out, "connections.txt"), "w") as f:
        f.write("0")
    print("PORT %d" % ctl.port, flush=True)
    try:
        sys.stdin.read()  # runs until the test closes our input or ends us
    finally:
        ctl.stop()


if __name__ == "__main__":
    main()
