"""Loopback SMTP relays for the mail client tests.

Usage: smtp_server.py FOLDER USER PASSWORD

Makes a throwaway CA (FOLDER/ca.pem), a second CA nobody trusts
(FOLDER/other-ca.pem) and server certificates with openssl, then serves on
127.0.0.1 until its stdin closes. Prints one line once every relay listens:
  good=P wrongname=P plain=P drop=P silent=P holdquit=P holddata=P
  good       STARTTLS required, AUTH required, certificate for "localhost"
  wrongname  as good, certificate for "other.invalid"
  plain      no STARTTLS offered, AUTH offered in the clear
  drop       as good, but drops the connection when the mail's data arrives
  silent     accepts connections and never says a word
  holdquit   as good, but never answers QUIT (logs "QUIT held", and "QUIT cut"
             when the client closes the line while waiting)
  holddata   as good, but answers the mail's data only once FOLDER/release-data
             exists
Each relay appends "NAME COMMAND ..." lines to FOLDER/events.log; every mail
taken is written as FOLDER/NAME-N.eml (the bytes the relay got, envelope in
FOLDER/NAME-N.envelope as "from\\nrcpt...").
"""
import asyncio
import os
import ssl
import subprocess
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

folder, user, password = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, capture_output=True)


def make_ca(name):
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + name,
            "-keyout", os.path.join(folder, name + ".key"), "-out", os.path.join(folder, name + ".pem"))


def make_server_cert(name, host):
    key, csr, cert = (os.path.join(folder, name + ext) for ext in (".key", ".csr", ".pem"))
    ext = os.path.join(folder, name + ".ext")
    with open(ext, "w") as out:
        out.write("subjectAltName=DNS:%s\n" % host)
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + host, "-keyout", key, "-out", csr)
    openssl("x509", "-req", "-in", csr, "-CA", os.path.join(folder, "ca.pem"), "-CAkey",
            os.path.join(folder, "ca.key"), "-CAcreateserial", "-days", "2", "-extfile", ext, "-out", cert)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def event(name, text):
    with open(os.path.join(folder, "events.log"), "a") as out:
        out.write(name + " " + text + "\n")


class Handler:
    def __init__(self, name, drop=False, hold_quit=False, hold_data=False):
        self.name, self.drop, self.count = name, drop, 0
        self.hold_quit, self.hold_data = hold_quit, hold_data

    async def handle_MAIL(self, server, session, envelope, address, options):
        event(self.name, "MAIL " + address)
        envelope.mail_from = address
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, options):
        event(self.name, "RCPT " + address)
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.drop:
            event(self.name, "DROP")
            server.transport.abort()
            return "421 closing"
        while self.hold_data and not os.path.exists(os.path.join(folder, "release-data")):
            await asyncio.sleep(0.01)
        self.count += 1
        base = os.path.join(folder, "%s-%d" % (self.name, self.count))
        with open(base + ".eml", "wb") as out:
            out.write(envelope.original_content)
        with open(base + ".envelope", "w") as out:
            out.write("\n".join([envelope.mail_from] + envelope.rcpt_tos))
        event(self.name, "DATA")
        return "250 taken"

    async def handle_QUIT(self, server, session, envelope):
        if self.hold_quit:
            event(self.name, "QUIT held")
            try:
                await asyncio.sleep(3600)
            except asyncio.CancelledError:
                event(self.name, "QUIT cut")
                raise
        return "221 Bye"


def authenticator(name):
    def check(server, session, envelope, mechanism, auth_data):
        good = isinstance(auth_data, LoginPassword) and auth_data.login == user and auth_data.password == password
        event(name, "AUTH " + ("accepted" if good else "refused"))
        return AuthResult(success=good, handled=False)
    return check


async def main():
    make_ca("ca")
    make_ca("other-ca")
    good_tls = make_server_cert("localhost", "localhost")
    wrong_tls = make_server_cert("other", "other.invalid")
    loop = asyncio.get_running_loop()

    def relay(name, tls, **behaviour):
        handler = Handler(name, **behaviour)
        return lambda: SMTP(handler, hostname="localhost", tls_context=tls, require_starttls=tls is not None,
                            auth_required=True, auth_require_tls=tls is not None, authenticator=authenticator(name))

    async def silent(reader, writer):
        await reader.read()
        writer.close()

    servers = {
        "good": await loop.create_server(relay("good", good_tls), "127.0.0.1", 0),
        "wrongname": await loop.create_server(relay("wrongname", wrong_tls), "127.0.0.1", 0),
        "plain": await loop.create_server(relay("plain", None), "127.0.0.1", 0),
        "drop": await loop.create_server(relay("drop", good_tls, drop=True), "127.0.0.1", 0),
        "silent": await asyncio.start_server(silent, "127.0.0.1", 0),
        "holdquit": await loop.create_server(relay("holdquit", good_tls, hold_quit=True), "127.0.0.1", 0),
        "holddata": await loop.create_server(relay("holddata", good_tls, hold_data=True), "127.0.0.1", 0),
    }
    print(" ".join("%s=%d" % (name, s.sockets[0].getsockname()[1]) for name, s in servers.items()), flush=True)
    await loop.run_in_executor(None, sys.stdin.read)


asyncio.run(main())
