#!/usr/bin/python3
"""A Subsonic peer with token authentication for the media-server tests.

The packaged server accepts only a password (plain or hex-encoded), never the salted token the
client sends. This shim checks the token the way a token-speaking server does, then hands the
request on with the password the server understands. It serves on 127.0.0.1 only, prints
"PORT n" as its first line (and, given a certificate, "TLS n" for a second port that speaks
TLS), and appends one line per request to the request log: the method,
the path and the query's keys in order, nothing else (no value can leak through the log).
"""

import argparse
import hashlib
import json
import ssl
import sys
import threading
from urllib.parse import parse_qsl, quote, urlencode
from wsgiref.simple_server import WSGIRequestHandler, WSGIServer, make_server


class QuietHandler(WSGIRequestHandler):
    def log_message(self, format, *args):
        pass


def failed(start_response, code):
    body = json.dumps({"subsonic-response": {
        "status": "failed", "version": "1.16.1",
        "error": {"code": code, "message": "Wrong username or password"}}}).encode()
    start_response("200 OK", [("Content-Type", "application/json"), ("Content-Length", str(len(body)))])
    return [body]


def shim(application, users, log_path):
    def serve(environ, start_response):
        path = environ.get("PATH_INFO", "")
        if not path.startswith("/rest/"):
            return application(environ, start_response)
        items = parse_qsl(environ.get("QUERY_STRING", ""), keep_blank_values=True)
        with open(log_path, "a", encoding="utf-8") as log:
            log.write(json.dumps({"method": environ["REQUEST_METHOD"], "path": path,
                                  "keys": [key for key, _ in items]}) + "\n")
        if any(key == "p" for key, _ in items):
            start_response("400 Bad Request", [("Content-Length", "0")])
            return [b""]
        query = dict(items)
        password = users.get(query.get("u", ""))
        salt, token = query.get("s", ""), query.get("t", "")
        if password is None or not salt or \
                hashlib.md5((password + salt).encode("utf-8")).hexdigest() != token:
            return failed(start_response, 40)
        forwarded = [(key, value) for key, value in items if key not in ("t", "s")]
        forwarded.append(("p", "enc:" + password.encode("utf-8").hex()))
        environ["QUERY_STRING"] = urlencode(forwarded, quote_via=quote)
        return application(environ, start_response)
    return serve


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--config", required=True)
    parser.add_argument("--users", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--tls-cert")
    parser.add_argument("--tls-key")
    arguments = parser.parse_args()

    from supysonic.config import IniConfig
    from supysonic.web import create_application

    with open(arguments.users, encoding="utf-8") as file:
        users = json.load(file)
    served = shim(create_application(IniConfig([arguments.config])), users, arguments.log)

    def listening():
        return make_server("127.0.0.1", 0, served, server_class=WSGIServer, handler_class=QuietHandler)

    server = listening()
    print("PORT", server.server_port, flush=True)
    if arguments.tls_cert:
        secure = listening()
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(arguments.tls_cert, arguments.tls_key)
        secure.socket = context.wrap_socket(secure.socket, server_side=True)
        threading.Thread(target=secure.serve_forever, daemon=True).start()
        print("TLS", secure.server_port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
