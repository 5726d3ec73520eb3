#!/usr/bin/env python3
"""A TCP forwarder in front of the local cupsd that can make CUPS slow or silent.

Listens on 127.0.0.1 (a free port, or --listen PORT; printed as the first line
of stdout) and passes every connection on to 127.0.0.1:631 (or --upstream
HOST:PORT, or the path of cupsd's local socket). The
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
  cut-final REGEX N like "cut", but an interim "100 Continue" and a "401
                    Unauthorized" challenge (the client asks again with its
                    credentials) are passed on, and the connection is closed
                    just before the final answer: the server has read and
                    acted on the whole request, a body sent after "100
                    Continue" included (lpadmin's PPD upload)
  stall-final REGEX N
                    like "cut-final", but the final answer is withheld and
                    the connection kept open: the server acted on the
                    request, and its client waits for an answer that never
                    comes
  unauthorized REGEX
                    a request matching REGEX is answered by the forwarder
                    with HTTP 401 and "WWW-Authenticate: Basic", as cupsd
                    answers under a policy that asks for a password, and
                    the connection closed
  normal            all of the above undone (connections already stalled
                    stay stalled: the server never answered them)

A server that goes away, answers in part, or answers what cannot be read:

  deaf              no new connection is accepted: the listening socket's
                    queue is filled, so a client's connect hangs unanswered
                    as towards a host gone off the network (open connections
                    go on); "normal" accepts again
  upgrade REGEX N [deaf]
                    the next N requests matching REGEX are answered by the
                    forwarder with HTTP 426 Upgrade Required (TLS), and the
                    connection closed; with "deaf", the server then accepts
                    nothing as with "deaf"
  upgrade-answer silent|continue MS|trickle MS
                    a request to upgrade the connection to TLS (OPTIONS with
                    "Upgrade:") is answered by the forwarder: "101 Switching
                    Protocols" and then nothing, not even the handshake
                    ("silent"); "100 Continue" every MS ms without end
                    ("continue"); or a 101 whose header lines come one byte
                    every MS ms without end ("trickle")
  close-all         every answer says "Connection: close"
  deaf-after REGEX N
                    once the N-th answer to a request matching REGEX has been
                    passed on, the server accepts nothing as with "deaf"
  short REGEX N BYTES
                    the next N answers to requests matching REGEX pass their
                    headers (announcing the whole body) and BYTES bytes of
                    the body, then the connection closes
  halve REGEX adjust|keep
                    answers to requests matching REGEX pass half of their
                    body, its length announced as half ("adjust": a whole
                    answer that cannot be read) or as it was ("keep"), and
                    the connection closes
  status REGEX CODE a request matching REGEX is answered by the forwarder
                    with the HTTP status CODE (401 asks for Basic
                    authentication; a 3xx names a Location), and the
                    connection closed
  junk REGEX KIND BYTES
                    answers to requests matching REGEX keep their status
                    and headers, and their body becomes what KIND says, its
                    length announced and every byte sent, the connection
                    kept: "gzip" a gzip header, then junk (BYTES in all); "gzipped" a valid gzip stream of BYTES bytes of
                    junk; "broken" the real body with lines that stop a PPD
                    parser inserted at the first option after BYTES bytes
  log on|off        one line per request on stderr
  count             prints "count N", the requests begun since the last count
  held              prints "held N", the requests held so far (since the
                    start) without an answer by "silent", "stall",
                    "silent-from" or "silent-after", or answered by
                    "upgrade-answer": a client waiting on one is inside
                    the wait the mode makes

A front that is not cupsd (every new connection is the front's, none reaches
cupsd; "normal" undoes it):

  tls-front silent|deaf
                    a request to upgrade to TLS (OPTIONS with "Upgrade:") is
                    answered "101 Switching Protocols", the TLS handshake is
                    made (a certificate of the front's own), and then nothing
                    is ever answered; with "deaf", the server then accepts
                    nothing more as with "deaf"
  plain-front answer|close
                    a plain-HTTP server where TLS is expected: the first bytes
                    (a TLS handshake) are answered "HTTP/1.1 400 Bad Request"
                    and the connection closed ("answer"), or the connection
                    is closed as soon as it is accepted ("close")
  tally             prints "tally CONNECTIONS HANDSHAKES SPAN": the connections
                    accepted and the handshakes the front made since the
                    start, and the milliseconds between the first and the
                    last connection accepted since the last tally (-1 when
                    none was)
  quit

Rules are matched against the bytes of the request (headers and body, as
latin-1), so "GET /printers/Q\\.ppd" picks a PPD download and
"printers/Q(?![\\w.-])" an IPP request naming the queue as well.
"""

import argparse
import gzip
import os
import re
import socket
import ssl
import subprocess
import tempfile
import sys
import threading
import time

lock = threading.Lock()
state = {"delay": 0, "slow": [], "stall": [], "silent": False, "trickle": 0, "trickle_until": None,
         "silent_after": [], "silent_from": [], "refuse_until": 0.0, "log": False, "requests": 0, "held": 0,
         "refuse": [], "cut": [], "cut_final": [], "unauthorized": []}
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


def cut_final_rule(request, take):
    """"cut" or "stall" when a "cut-final" or "stall-final" rule matches the
    request, else None; `take` uses one of its N."""
    text = request.decode("latin-1")
    with lock:
        for entry in state["cut_final"]:
            if entry[1] > 0 and entry[0].search(text):
                if take:
                    entry[1] -= 1
                return entry[2]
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
        self.cut_final = False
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
                            if self.upstream is None:
                                state["held"] += 1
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

    def pass_interim_or_cut(self, data):
        """For "cut-final": "interim" when `data` was an interim answer passed
        on, "cut" when the final answer is to be withheld, else None (a 401
        challenge passes as any answer does)."""
        with self.guard:
            if not self.answering and not self.cut_final:
                self.cut_final = cut_final_rule(bytes(self.request), False) is not None
            armed = self.cut_final
        if not armed or self.dead:
            return None
        if re.match(rb"HTTP/1\.[01] 1\d\d ", data):
            # The request's body follows; it still belongs to this request.
            self.client.sendall(data)
            return "interim"
        if re.match(rb"HTTP/1\.[01] 401 ", data):
            self.cut_final = False
            return None
        kind = cut_final_rule(bytes(self.request), True)
        if kind is None:
            return None
        log("%s before the final answer: %s" % (kind, bytes(self.request).split(b"\r\n", 1)[0].decode("latin-1")))
        if kind == "stall":
            self.dead = True
        return kind

    def from_server(self):
        if self.upstream is None:
            return
        try:
            while True:
                data = self.upstream.recv(65536)
                if not data:
                    break
                final = self.pass_interim_or_cut(data)
                if final == "interim":
                    continue
                if final == "cut":
                    break
                if final == "stall":
                    continue
                with self.guard:
                    first = not self.answering
                    self.answering = True
                    request = bytes(self.request)
                if first and not self.dead:
                    special = answer_special_hook(self, request, data)
                    if special is not None:
                        data, closing = special
                        if closing:
                            self.client.sendall(data)
                            break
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
                        with lock:
                            state["held"] += 1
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


# ---- A server that goes away, answers in part, or answers what cannot be read.
extra = {"deaf": False, "upgrade": [], "upgrade_answer": None, "close_all": False, "deaf_after": [], "short": [],
         "halve": [], "status": [], "junk": [], "front": None}
tally = {"connections": 0, "handshakes": 0, "first": None, "last": None}
front_credentials = {}
listening = {"socket": None, "dummies": []}
hearing = threading.Event()
reasons = {301: "Moved Permanently", 302: "Found", 303: "See Other", 307: "Temporary Redirect",
           308: "Permanent Redirect", 401: "Unauthorized", 403: "Forbidden", 426: "Upgrade Required",
           500: "Internal Server Error", 503: "Service Unavailable"}


def go_deaf():
    """Stops accepting: a backlog of one, filled by connections of our own,
    makes the kernel drop every further SYN."""
    if extra["deaf"]:
        return
    extra["deaf"] = True
    hearing.clear()
    listener = listening["socket"]
    address = listener.getsockname()
    listener.listen(0)
    # Twice: the serving thread may still take one of ours off the queue.
    for _ in range(2):
        for _ in range(16):
            dummy = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            dummy.settimeout(0.3)
            try:
                dummy.connect(address)
            except OSError:
                dummy.close()
                break
            listening["dummies"].append(dummy)
        time.sleep(0.1)
    log("deaf: %d connections fill the queue" % len(listening["dummies"]))


def hear_again():
    if not extra["deaf"]:
        return
    extra["deaf"] = False
    for dummy in listening["dummies"]:
        dummy.close()
    listening["dummies"] = []
    listening["socket"].listen(128)
    hearing.set()


def extra_reset():
    hear_again()
    extra.update(upgrade=[], upgrade_answer=None, close_all=False, deaf_after=[], short=[], halve=[], status=[],
                 junk=[], front=None)


def extra_command(words):
    """True when the command is one of this block's (applied with the lock held)."""
    name = words[0]
    if name == "deaf" and len(words) == 1:
        go_deaf()
    elif name == "upgrade" and len(words) >= 3:
        deaf = words[-1] == "deaf"
        rest = words[1:-1] if deaf else words[1:]
        extra["upgrade"].append([re.compile(" ".join(rest[:-1])), int(rest[-1]), deaf])
    elif name == "upgrade-answer" and words[1:2] == ["silent"] and len(words) == 2:
        extra["upgrade_answer"] = ("silent", 0)
    elif name == "upgrade-answer" and words[1:2] in (["continue"], ["trickle"]) and len(words) == 3:
        extra["upgrade_answer"] = (words[1], int(words[2]))
    elif name == "tls-front" and words[1:] in (["silent"], ["deaf"]):
        front_context()
        extra["front"] = ("tls", words[1])
    elif name == "plain-front" and words[1:] in (["answer"], ["close"]):
        extra["front"] = ("plain", words[1])
    elif name == "tally" and len(words) == 1:
        span = -1 if tally["first"] is None else int((tally["last"] - tally["first"]) * 1000)
        print("tally %d %d %d" % (tally["connections"], tally["handshakes"], span), flush=True)
        tally.update(first=None, last=None)
    elif name == "close-all" and len(words) == 1:
        extra["close_all"] = True
    elif name == "deaf-after" and len(words) >= 3:
        extra["deaf_after"].append([re.compile(" ".join(words[1:-1])), int(words[-1])])
    elif name == "short" and len(words) >= 4:
        extra["short"].append([re.compile(" ".join(words[1:-2])), int(words[-2]), int(words[-1])])
    elif name == "halve" and len(words) >= 3 and words[-1] in ("adjust", "keep"):
        extra["halve"].append([re.compile(" ".join(words[1:-1])), words[-1] == "adjust"])
    elif name == "status" and len(words) >= 3:
        extra["status"].append([re.compile(" ".join(words[1:-1])), int(words[-1])])
    elif name == "junk" and len(words) >= 4 and words[-2] in ("gzip", "gzipped", "broken"):
        extra["junk"].append([re.compile(" ".join(words[1:-2])), words[-2], int(words[-1])])
    else:
        return False
    return True


def accept_gate(client):
    """False when the connection is not to be served: the server is deaf."""
    if not extra["deaf"]:
        return True
    client.close()
    hearing.wait()
    return False


def extra_rule(request):
    """(kind, argument) when a rule of this block takes the request's answer."""
    text = request.decode("latin-1")
    with lock:
        if (extra["upgrade_answer"] is not None and text.startswith("OPTIONS ")
                and re.search(r"(?im)^upgrade:", text.split("\r\n\r\n", 1)[0])):
            return "upgrade-answer", extra["upgrade_answer"]
        for entry in extra["status"]:
            if entry[0].search(text):
                return "status", entry[1]
        for entry in extra["upgrade"]:
            if entry[1] > 0 and entry[0].search(text):
                entry[1] -= 1
                return "upgrade", entry[2]
        for entry in extra["short"]:
            if entry[1] > 0 and entry[0].search(text):
                entry[1] -= 1
                return "short", entry[2]
        for entry in extra["halve"]:
            if entry[0].search(text):
                return "halve", entry[1]
        for entry in extra["junk"]:
            if entry[0].search(text):
                return "junk", (entry[1], entry[2])
        deaf = False
        for entry in extra["deaf_after"]:
            if entry[1] > 0 and entry[0].search(text):
                entry[1] -= 1
                deaf = deaf or entry[1] == 0
        if deaf:
            return "deaf-after", None
        if extra["close_all"]:
            return "close", None
    return None, None


def read_answer(upstream, data):
    """The whole answer that begins with `data`: (head lines, body)."""
    while b"\r\n\r\n" not in data:
        more = upstream.recv(65536)
        if not more:
            break
        data += more
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.split(b"\r\n")
    length = None
    chunked = False
    for line in lines[1:]:
        key, _, value = line.partition(b":")
        if key.strip().lower() == b"content-length":
            length = int(value.strip())
        elif key.strip().lower() == b"transfer-encoding" and b"chunked" in value.lower():
            chunked = True

    def complete():
        if chunked:
            return body.endswith(b"0\r\n\r\n")
        return length is not None and len(body) >= length

    while not complete():
        more = upstream.recv(65536)
        if not more:
            break
        body += more
    if chunked:
        plain = b""
        rest = body
        while rest:
            size_line, _, rest = rest.partition(b"\r\n")
            size = int(size_line.split(b";")[0] or b"0", 16)
            if size == 0:
                break
            plain += rest[:size]
            rest = rest[size + 2:]
        body = plain
        lines = [line for line in lines if not line.lower().startswith(b"transfer-encoding")]
    lines = [line for line in lines if not line.lower().startswith(b"content-length")]
    return lines, body


def junk_body(kind, size, body):
    """The body a "junk" rule puts in place of `body`."""
    # Reproducible junk, with no line break or keyword a parser may hold on to.
    noise = bytes(128 + (i * 7919 + (i >> 8) * 31) % 127 for i in range(size))
    if kind == "gzip":
        # A whole gzip header: the junk is met only inside the stream.
        return (b"\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03" + noise)[:size]
    if kind == "gzipped":
        return gzip.compress(noise, mtime=0)
    # A group opened inside another ends libcups' parse of a PPD there.
    at = body.find(b"\n*OpenUI", size)
    if at < 0:
        at = body.find(b"\n", size)
    at = len(body) if at < 0 else at + 1
    return body[:at] + b"*OpenGroup: Broken/Broken\n*OpenGroup: Broken/Broken\n" + body[at:]


def answer_upgrade(connection, how):
    """Answers a request to upgrade to TLS as "upgrade-answer" says; returns
    when the client goes or the mode is undone ("silent": at once, with the
    connection stalled)."""
    mode, ms = how
    switching = b"HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\nUpgrade: TLS/1.2,TLS/1.1,TLS/1.0\r\n"
    connection.dead = True
    with lock:
        state["held"] += 1
    if mode == "silent":
        connection.client.sendall(switching + b"\r\n")
        return
    try:
        if mode == "trickle":
            connection.client.sendall(b"HTTP/1.1 101 Switching Protocols\r\n")
        while True:
            with lock:
                if extra["upgrade_answer"] is None:
                    break
            if mode == "continue":
                connection.client.sendall(b"HTTP/1.1 100 Continue\r\n\r\n")
                time.sleep(ms / 1000.0)
                continue
            for byte in b"X-Wait: 1\r\n":
                connection.client.sendall(bytes([byte]))
                time.sleep(ms / 1000.0)
    except OSError:
        pass
    connection.close()


def answer_special_hook(connection, request, data):
    """Answers as a rule of this block says. None: the answer passes as it
    is; else the bytes to pass on instead, and whether to close after them."""
    kind, argument = extra_rule(request)
    line = request.split(b"\r\n", 1)[0].decode("latin-1")
    if kind is None:
        return None
    log("%s: %s" % (kind, line))
    if kind == "status":
        extra_head = b'WWW-Authenticate: Basic realm="CUPS"\r\n' if argument == 401 else b""
        if 300 <= argument < 400:
            extra_head = b"Location: http://127.0.0.1:9/elsewhere\r\n"
        return (b"HTTP/1.1 %d %s\r\nContent-Length: 0\r\nConnection: close\r\n" % (
            argument, reasons.get(argument, "Error").encode()) + extra_head + b"\r\n"), True
    if kind == "upgrade":
        if argument:
            with lock:
                go_deaf()
        return (b"HTTP/1.1 426 Upgrade Required\r\nConnection: Upgrade\r\nUpgrade: TLS/1.2,TLS/1.1,TLS/1.0\r\n"
                b"Content-Length: 0\r\n\r\n"), True
    if kind == "upgrade-answer":
        answer_upgrade(connection, argument)
        return b"", False
    if kind in ("short", "halve"):
        lines, body = read_answer(connection.upstream, data)
        if kind == "short":
            announced, sent = len(body), body[:argument]
        else:
            sent = body[:len(body) // 2]
            announced = len(sent) if argument else len(body)
        head = b"\r\n".join(lines) + b"\r\nContent-Length: %d\r\n\r\n" % announced
        return head + sent, True
    if kind == "junk":
        lines, body = read_answer(connection.upstream, data)
        junk = junk_body(argument[0], argument[1], body)
        return b"\r\n".join(lines) + b"\r\nContent-Length: %d\r\n\r\n" % len(junk) + junk, False
    if kind == "deaf-after":
        with lock:
            go_deaf()
            if not extra["close_all"]:
                return None
    # "close": the server says it closes after this answer (in place of what
    # it said, as libcups keeps the last of two such lines).
    head, sep, rest = data.partition(b"\r\n\r\n")
    lines = [line for line in head.split(b"\r\n") if not line.lower().startswith(b"connection:")]
    return b"\r\n".join(lines[:1] + [b"Connection: close"] + lines[1:]) + sep + rest, False


def front_context():
    """The front's TLS context, its certificate made once (self-signed)."""
    if "context" not in front_credentials:
        folder = tempfile.mkdtemp(prefix="qb-front-")
        key, cert = os.path.join(folder, "key.pem"), os.path.join(folder, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        front_credentials["context"] = context
    return front_credentials["context"]


def serve_front(client, front):
    """A connection the front answers itself ("tls-front", "plain-front")."""
    kind, mode = front
    try:
        if kind == "plain":
            if mode == "answer" and client.recv(65536):
                client.sendall(b"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            client.close()
            return
        # The client waits for the 101 before its handshake: nothing of it is read here.
        head = b""
        while b"\r\n\r\n" not in head:
            more = client.recv(1)
            if not more:
                client.close()
                return
            head += more
        if re.search(rb"(?im)^upgrade:", head):
            client.sendall(b"HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\n"
                           b"Upgrade: TLS/1.2,TLS/1.1,TLS/1.0\r\n\r\n")
            client = front_context().wrap_socket(client, server_side=True)
            with lock:
                tally["handshakes"] += 1
                if mode == "deaf":
                    go_deaf()
            log("front: handshake made, silent from now on")
        while client.recv(65536):
            pass
    except (OSError, ssl.SSLError):
        pass
    try:
        client.close()
    except OSError:
        pass


def serve(listener, upstream_address):
    while True:
        client, _ = listener.accept()
        if not accept_gate(client):
            continue
        with lock:
            tally["connections"] += 1
            tally["last"] = time.monotonic()
            if tally["first"] is None:
                tally["first"] = tally["last"]
            front = extra["front"]
        if front is not None:
            threading.Thread(target=serve_front, args=(client, front), daemon=True).start()
            continue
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
            if isinstance(upstream_address, str):
                upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                upstream.connect(upstream_address)
            else:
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
            if extra_command(words):
                pass
            elif name == "delay" and len(words) == 2:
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
            elif name in ("cut-final", "stall-final") and len(words) >= 3:
                state["cut_final"].append([re.compile(" ".join(words[1:-1])), int(words[-1]),
                                           "cut" if name == "cut-final" else "stall"])

            elif name == "unauthorized" and len(words) >= 2:
                state["unauthorized"].append(re.compile(" ".join(words[1:])))
            elif name == "normal" and len(words) == 1:
                state["cut_final"] = []
                state.update(delay=0, slow=[], stall=[], silent=False, trickle=0, trickle_until=None,
                             silent_after=[], silent_from=[], refuse_until=0.0, refuse=[], cut=[],
                             unauthorized=[])
                extra_reset()
            elif name == "count" and len(words) == 1:
                print("count %d" % state["requests"], flush=True)
                state["requests"] = 0
            elif name == "held" and len(words) == 1:
                print("held %d" % state["held"], flush=True)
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
        if chunk:
            # How far the file is in force, for a writer that waits for that.
            done = path + ".read"
            with open(done + ".new", "w", encoding="utf-8") as told:
                told.write("%d\n" % (offset - len(pending.encode("utf-8"))))
            os.replace(done + ".new", done)
        time.sleep(0.05)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--upstream", default="127.0.0.1:631")
    parser.add_argument("--listen", type=int, default=0)
    parser.add_argument("--control")
    args = parser.parse_args()
    if args.upstream.startswith("/"):
        upstream = args.upstream
    else:
        host, port = args.upstream.rsplit(":", 1)
        upstream = (host, int(port))

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.listen))
    listener.listen(128)
    listening["socket"] = listener
    print(listener.getsockname()[1], flush=True)
    threading.Thread(target=serve, args=(listener, upstream), daemon=True).start()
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
