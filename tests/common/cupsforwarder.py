#!/usr/bin/env python3
"""A TCP forwarder in front of the local cupsd that can make CUPS slow or silent.

Listens on 127.0.0.1 (a free port, printed as the first line of stdout) and
passes every connection on to 127.0.0.1:631 (or --upstream HOST:PORT). The
way answers are passed on is switched at run time by commands, one a line, on
stdin or appended to the --control file; each command is acknowledged on
stdout with "ok COMMAND" once it is in force (or "error COMMAND"):

  delay MS          every answer is held MS ms before it is passed on
  slow REGEX MS     answers to requests matching REGEX come MS ms late
  stall REGEX       a connection whose request matches REGEX is never answered
  silent            connections are accepted and nothing is ever answered
  silent-after REGEX N
                    the N-th answer to a request matching REGEX is passed on,
                    then the server falls silent as with "silent"
  silent-from REGEX a request matching REGEX is never answered, and from
                    then on the server is silent as with "silent"
  drop [MS]         every open connection is closed at once, as a cupsd
                    restart closes them, and for MS ms more a new
                    connection is closed as soon as it is accepted (the
                    server is not back yet)
  refuse REGEX      a request matching REGEX is answered by the forwarder
                    with the IPP status client-error-bad-request (as cupsd
                    answers a language tag it does not take; a GET with the
                    HTTP status 400), and the connection closed
  cut REGEX N       the connections of the next N requests matching REGEX
                    are closed just before their answers (a restart between
                    a request and its answer)
  trickle MS [S]    every answer is passed on one byte every MS ms, so the
                    server never pauses long; after S seconds (if given) the
                    rest passes at once, so a client that waits it out ends
  unauthorized REGEX
                    a request matching REGEX is answered by the forwarder
                    with HTTP 401 and "WWW-Authenticate: Basic", as cupsd
                    answers under a policy that asks for a password, and
                    the connection closed
  normal            all of the above undone (connections already stalled
                    stay stalled: the server never answered them)
  log on|off        one line per request on stderr
  count             prints "count N", the requests begun since the last count
  quit

Rules are matched against the bytes of the request (headers and body, as
latin-1), so "GET /printers/Q\\.ppd" picks a PPD download and
"printers/Q(?![\\w.-])" an IPP request naming the queue as well.
"""

import argparse
import os
import re
import socket
import sys
import threading
import time

lock = threading.Lock()
state = {"delay": 0, "slow": [], "stall": [], "silent": False, "trickle": 0, "trickle_until": None,
         "silent_after": [], "silent_from": [], "refuse_until": 0.0, "log": False, "requests": 0,
         "refuse": [], "cut": [], "unauthorized": []}
# Every connection still open, for "drop".
connections = set()


def log(text):
    if state["log"]:
        sys.stderr.write("forwarder: %s\n" % text)
        sys.stderr.flush()


def refusal(request):
    """An IPP answer with the status client-error-bad-request to the request;
    to a GET, the HTTP status 400."""
    if request.startswith(b"GET "):
        return b"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
    head, _, body = request.partition(b"\r\n\r\n")
    request_id = body[4:8] if len(body) >= 8 else b"\x00\x00\x00\x01"
    ipp = (b"\x02\x00" + b"\x04\x00" + request_id + b"\x01"
           + b"\x47\x00\x12attributes-charset\x00\x05utf-8"
           + b"\x48\x00\x1battributes-natural-language\x00\x02en"
           + b"\x41\x00\x0estatus-message\x00\x0bBad request"
           + b"\x03")
    return (b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nConnection: close\r\n"
            + b"Content-Length: %d\r\n\r\n" % len(ipp) + ipp)


def password_demand():
    """cupsd's answer to a request its policy wants a password for."""
    return (b"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"CUPS\"\r\n"
            b"Content-Length: 0\r\nConnection: close\r\n\r\n")


def answer_rule(request):
    """"refuse", "cut" or "unauthorized" when a rule of that kind takes the
    request, else None."""
    text = request.decode("latin-1")
    with lock:
        for rule in state["unauthorized"]:
            if rule.search(text):
                return "unauthorized"
        for rule in state["refuse"]:
            if rule.search(text):
                return "refuse"
        for entry in state["cut"]:
            if entry[1] > 0 and entry[0].search(text):
                entry[1] -= 1
                return "cut"
    return None


def policy(request):
    """(hold in seconds, stall) for a request, by the rules in force now."""
    text = request.decode("latin-1")
    with lock:
        if state["silent"]:
            return 0.0, True
        for rule in state["stall"]:
            if rule.search(text):
                return 0.0, True
        for rule in state["silent_from"]:
            if rule.search(text):
                state["silent"] = True
                return 0.0, True
        hold = state["delay"]
        for rule, ms in state["slow"]:
            if rule.search(text):
                hold = max(hold, ms)
        for countdown in state["silent_after"]:
            if countdown[0].search(text):
                countdown[1] -= 1
                if countdown[1] == 0:
                    state["silent"] = True
        return hold / 1000.0, False


def trickle_seconds():
    with lock:
        until = state["trickle_until"]
        if until is not None and time.monotonic() > until:
            return 0.0
        return state["trickle"] / 1000.0


class Connection:
    def __init__(self, client, upstream):
        self.client = client
        self.upstream = upstream
        self.request = bytearray()
        self.answering = False
        self.dead = False
        self.guard = threading.Lock()
        with lock:
            connections.add(self)

    def start(self):
        threading.Thread(target=self.from_client, daemon=True).start()
        threading.Thread(target=self.from_server, daemon=True).start()

    def close(self):
        with lock:
            connections.discard(self)
        for sock in (self.client, self.upstream):
            try:
                sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            try:
                sock.close()
            except OSError:
                pass

    def from_client(self):
        try:
            while True:
                data = self.client.recv(65536)
                if not data:
                    break
                with self.guard:
                    # Bytes after an answer began start the next request.
                    if self.answering:
                        self.request = bytearray()
                        self.answering = False
                    if not self.request:
                        with lock:
                            state["requests"] += 1
                    self.request += data
                if self.upstream is not None:
                    self.upstream.sendall(data)
        except OSError:
            pass
        if self.upstream is None:
            self.close()
            return
        try:
            self.upstream.shutdown(socket.SHUT_WR)
        except OSError:
            pass

    def from_server(self):
        if self.upstream is None:
            return
        try:
            while True:
                data = self.upstream.recv(65536)
                if not data:
                    break
                with self.guard:
                    first = not self.answering
                    self.answering = True
                    request = bytes(self.request)
                if first and not self.dead:
                    rule = answer_rule(request)
                    if rule == "refuse":
                        log("refused: %s" % request.split(b"\r\n", 1)[0].decode("latin-1"))
                        self.client.sendall(refusal(request))
                        break
                    if rule == "unauthorized":
                        log("password asked: %s" % request.split(b"\r\n", 1)[0].decode("latin-1"))
                        self.client.sendall(password_demand())
                        break
                    if rule == "cut":
                        log("cut: %s" % request.split(b"\r\n", 1)[0].decode("latin-1"))
                        break
                    hold, stall = policy(request)
                    line = request.split(b"\r\n", 1)[0].decode("latin-1")
                    if stall:
                        log("stalled: %s" % line)
                        self.dead = True
                    elif hold > 0:
                        log("held %d ms: %s" % (hold * 1000, line))
                        time.sleep(hold)
                    else:
                        log("passed: %s" % line)
                if self.dead:
                    continue
                while data:
                    pause = trickle_seconds()
                    if pause <= 0:
                        self.client.sendall(data)
                        break
                    self.client.sendall(data[:1])
                    data = data[1:]
                    time.sleep(pause)
        except OSError:
            pass
        if not self.dead:
            self.close()


def serve(listener, upstream_address):
    while True:
        client, _ = listener.accept()
        client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        with lock:
            silent = state["silent"]
            refused = time.monotonic() < state["refuse_until"]
        if refused:
            log("connection closed: the server is restarting")
            client.close()
            continue
        if silent:
            # Accepted, read and never answered.
            log("silent connection")
            Connection(client, None).start()
            continue
        try:
            upstream = socket.create_connection(upstream_address)
            upstream.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        except OSError:
            client.close()
            continue
        Connection(client, upstream).start()


def command(line):
    words = line.split()
    if not words:
        return True
    name = words[0]
    dropped = []
    try:
        with lock:
            if name == "delay" and len(words) == 2:
                state["delay"] = int(words[1])
            elif name == "slow" and len(words) >= 3:
                state["slow"].append((re.compile(" ".join(words[1:-1])), int(words[-1])))
            elif name == "stall" and len(words) >= 2:
                state["stall"].append(re.compile(" ".join(words[1:])))
            elif name == "silent" and len(words) == 1:
                state["silent"] = True
            elif name == "silent-from" and len(words) >= 2:
                state["silent_from"].append(re.compile(" ".join(words[1:])))
            elif name == "drop" and len(words) in (1, 2):
                state["refuse_until"] = time.monotonic() + (int(words[1]) / 1000.0 if len(words) == 2 else 0.0)
                dropped = list(connections)
            elif name == "silent-after" and len(words) >= 3:
                state["silent_after"].append([re.compile(" ".join(words[1:-1])), int(words[-1])])
            elif name == "trickle" and len(words) in (2, 3):
                state["trickle"] = int(words[1])
                state["trickle_until"] = time.monotonic() + int(words[2]) if len(words) == 3 else None
            elif name == "refuse" and len(words) >= 2:
                state["refuse"].append(re.compile(" ".join(words[1:])))
            elif name == "cut" and len(words) >= 3:
                state["cut"].append([re.compile(" ".join(words[1:-1])), int(words[-1])])
            elif name == "unauthorized" and len(words) >= 2:
                state["unauthorized"].append(re.compile(" ".join(words[1:])))
            elif name == "normal" and len(words) == 1:
                state.update(delay=0, slow=[], stall=[], silent=False, trickle=0, trickle_until=None,
                             silent_after=[], silent_from=[], refuse_until=0.0, refuse=[], cut=[],
                             unauthorized=[])
            elif name == "count" and len(words) == 1:
                print("count %d" % state["requests"], flush=True)
                state["requests"] = 0
            elif name == "log" and len(words) == 2:
                state["log"] = words[1] == "on"
            elif name == "quit":
                return False
            else:
                raise ValueError(line)
    except (ValueError, re.error):
        print("error " + line, flush=True)
        return True
    for connection in dropped:
        connection.close()
    if dropped:
        log("dropped %d connections" % len(dropped))
    print("ok " + line, flush=True)
    return True


def watch_control(path):
    offset = 0
    pending = ""
    while True:
        try:
            with open(path, "r", encoding="utf-8") as control:
                control.seek(offset)
                chunk = control.read()
                offset = control.tell()
        except FileNotFoundError:
            chunk = ""
        pending += chunk
        while "\n" in pending:
            line, pending = pending.split("\n", 1)
            if not command(line.strip()):
                os._exit(0)
        time.sleep(0.05)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--upstream", default="127.0.0.1:631")
    parser.add_argument("--control")
    args = parser.parse_args()
    host, port = args.upstream.rsplit(":", 1)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(128)
    print(listener.getsockname()[1], flush=True)
    threading.Thread(target=serve, args=(listener, (host, int(port))), daemon=True).start()
    if args.control:
        threading.Thread(target=watch_control, args=(args.control,), daemon=True).start()

    for line in sys.stdin:
        if not command(line.strip()):
            break
    # stdin closed: the test that started us ended. Driven by a control
    # file instead, run until told to quit.
    if args.control:
        threading.Event().wait()
    os._exit(0)


if __name__ == "__main__":
    main()
