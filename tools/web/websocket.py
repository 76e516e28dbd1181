# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""A WebSocket client for a browser's remote agent on this machine, standard
library only: text messages to and fro, each JSON, over one connection.

Only what a browser's agent needs: no extensions, no TLS, the loopback
address. Frames are read into one buffer that is looked at once per byte,
as cdp.py reads its pipe, so a message of many megabytes (a screenshot)
comes in time linear in its size.
"""

import base64
import json
import os
import select
import socket
import struct
import time
import urllib.parse


class WebSocketError(Exception):
    """The connection could not be made, or went away, or broke the protocol."""


class Connection:
    def __init__(self, url, limit):
        """Connects to ws://HOST:PORT/PATH; `limit` (seconds) bounds every wait."""
        parts = urllib.parse.urlsplit(url)
        if parts.scheme != "ws":
            raise WebSocketError("not a ws:// address: %s" % url)
        self.limit = limit
        try:
            self._socket = socket.create_connection((parts.hostname, parts.port or 80), timeout=limit)
        except OSError as error:
            raise WebSocketError("cannot connect to %s: %s" % (url, error))
        self._socket.setblocking(False)
        self._buffer = bytearray()
        key = base64.b64encode(os.urandom(16)).decode()
        request = ("GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n"
                   % (parts.path or "/", parts.hostname, parts.port or 80, key))
        deadline = time.monotonic() + limit
        self._write(request.encode(), deadline)
        while b"\r\n\r\n" not in self._buffer:
            self._fill(deadline)
        head, _, rest = bytes(self._buffer).partition(b"\r\n\r\n")
        self._buffer = bytearray(rest)
        status = head.split(b"\r\n", 1)[0]
        if b" 101 " not in status + b" ":
            self.close()
            raise WebSocketError("%s refused the connection: %s" % (url, status.decode(errors="replace")))

    def _write(self, data, deadline):
        view = memoryview(data)
        while view:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([], [self._socket], [], left)[1]:
                raise WebSocketError("the browser took nothing within %g s" % self.limit)
            try:
                view = view[self._socket.send(view):]
            except BlockingIOError:
                continue
            except OSError:
                raise WebSocketError("the browser went away")

    def _fill(self, deadline):
        """Reads what has come into the buffer, waiting until `deadline`."""
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([self._socket], [], [], left)[0]:
            raise WebSocketError("the browser did not answer within %g s" % self.limit)
        try:
            chunk = self._socket.recv(1 << 20)
        except BlockingIOError:
            return
        except OSError:
            raise WebSocketError("the browser went away")
        if not chunk:
            raise WebSocketError("the browser went away")
        self._buffer += chunk

    def _send_frame(self, opcode, payload, deadline):
        length = len(payload)
        if length < 126:
            head = struct.pack("!BB", 0x80 | opcode, 0x80 | length)
        elif length < 1 << 16:
            head = struct.pack("!BBH", 0x80 | opcode, 0x80 | 126, length)
        else:
            head = struct.pack("!BBQ", 0x80 | opcode, 0x80 | 127, length)
        mask = os.urandom(4)
        # Masked a machine word at a time, not byte by byte.
        repeated = (mask * (length // 4 + 1))[:length]
        masked = (int.from_bytes(payload, "little") ^ int.from_bytes(repeated, "little")).to_bytes(length, "little")
        self._write(head + mask + masked, deadline)

    def send(self, message):
        """Sends a value as one JSON text message."""
        self._send_frame(0x1, json.dumps(message).encode(), time.monotonic() + self.limit)

    def _frame(self, deadline):
        """The next frame as (fin, opcode, payload)."""
        while True:
            if len(self._buffer) >= 2:
                first, second = self._buffer[0], self._buffer[1]
                length = second & 0x7F
                at = 2
                if length == 126 and len(self._buffer) >= 4:
                    length, at = struct.unpack("!H", self._buffer[2:4])[0], 4
                elif length == 127 and len(self._buffer) >= 10:
                    length, at = struct.unpack("!Q", self._buffer[2:10])[0], 10
                if (second & 0x7F) < 126 or at > 2:
                    if second & 0x80:
                        raise WebSocketError("the browser sent a masked frame")
                    if len(self._buffer) >= at + length:
                        payload = bytes(self._buffer[at:at + length])
                        del self._buffer[:at + length]
                        return bool(first & 0x80), first & 0x0F, payload
            self._fill(deadline)

    def receive(self, deadline=None):
        """The next message as a value; WebSocketError when none comes by
        `deadline` (time.monotonic(); the limit from now when not given)."""
        if deadline is None:
            deadline = time.monotonic() + self.limit
        parts = []
        while True:
            fin, opcode, payload = self._frame(deadline)
            if opcode == 0x9:
                self._send_frame(0xA, payload, deadline)
                continue
            if opcode == 0xA:
                continue
            if opcode == 0x8:
                raise WebSocketError("the browser closed the connection")
            parts.append(payload)
            if fin:
                return json.loads(b"".join(parts))

    def close(self):
        try:
            self._send_frame(0x8, struct.pack("!H", 1000), time.monotonic() + 1)
        except (WebSocketError, OSError):
            pass
        try:
            self._socket.close()
        except OSError:
            pass
