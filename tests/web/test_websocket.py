#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""The WebSocket client of tools/web/websocket.py (Firefox's remote agent
speaks through it) against a small server on the loopback address, without
a browser: the handshake, masked frames of each length form, a message in
fragments with a ping among them, a refusal and a close.

    test_websocket.py
"""

import base64
import hashlib
import json
import os
import socket
import struct
import sys
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))

import websocket  # noqa: E402

LIMIT = 30  # seconds; a limit, not a delay


def frame(opcode, payload, fin=True):
    length = len(payload)
    head = bytes([(0x80 if fin else 0) | opcode])
    if length < 126:
        head += bytes([length])
    elif length < 1 << 16:
        head += bytes([126]) + struct.pack("!H", length)
    else:
        head += bytes([127]) + struct.pack("!Q", length)
    return head + payload


def read_frame(connection):
    """(opcode, unmasked payload) of the client's next frame."""
    def exactly(count):
        data = b""
        while len(data) < count:
            chunk = connection.recv(count - len(data))
            if not chunk:
                raise EOFError
            data += chunk
        return data
    first, second = exactly(2)
    assert second & 0x80, "the client masks what it sends"
    length = second & 0x7F
    if length == 126:
        length = struct.unpack("!H", exactly(2))[0]
    elif length == 127:
        length = struct.unpack("!Q", exactly(8))[0]
    mask = exactly(4)
    payload = exactly(length)
    return first & 0x0F, bytes(b ^ mask[i % 4] for i, b in enumerate(payload))


class Server:
    """Accepts one connection, answers its handshake (or refuses it), then
    runs `script(connection)` in a thread."""

    def __init__(self, script, refuse=False):
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.url = "ws://127.0.0.1:%d/session" % self.listener.getsockname()[1]
        self.seen = []
        self.failure = None

        def serve():
            connection, _ = self.listener.accept()
            connection.settimeout(LIMIT)
            try:
                request = b""
                while b"\r\n\r\n" not in request:
                    request += connection.recv(4096)
                if refuse:
                    connection.sendall(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n")
                    return
                key = [line.split(b": ", 1)[1] for line in request.split(b"\r\n")
                       if line.lower().startswith(b"sec-websocket-key")][0]
                accept = base64.b64encode(hashlib.sha1(key + b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11").digest())
                connection.sendall(b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                                   b"Connection: Upgrade\r\nSec-WebSocket-Accept: " + accept + b"\r\n\r\n")
                script(connection, self.seen)
            except Exception as error:  # told to the test, which fails with it
                self.failure = error
            finally:
                connection.close()
        self.thread = threading.Thread(target=serve, daemon=True)
        self.thread.start()

    def finish(self):
        self.thread.join(LIMIT)
        self.listener.close()
        if self.failure:
            raise self.failure


class Framing(unittest.TestCase):
    def test_messages_of_every_length_both_ways(self):
        sizes = [0, 125, 126, 65535, 65536, 3 << 20]

        def echo(connection, seen):
            for _ in sizes:
                opcode, payload = read_frame(connection)
                seen.append(opcode)
                connection.sendall(frame(0x1, payload))
        server = Server(echo)
        client = websocket.Connection(server.url, LIMIT)
        for size in sizes:
            # JSON of `size` bytes in all ("x" * (size - 2) between quotes).
            message = "x" * max(size - 2, 0)
            client.send(message)
            self.assertEqual(client.receive(), message, size)
        client.close()
        server.finish()
        self.assertEqual(server.seen, [0x1] * len(sizes), "text frames")

    def test_a_message_in_fragments_with_a_ping_among_them(self):
        message = json.dumps({"id": 7, "result": {"data": "y" * 100000}}).encode()
        pieces = [message[:10], message[10:70000], message[70000:]]

        def fragments(connection, seen):
            connection.sendall(frame(0x1, pieces[0], fin=False) + frame(0x9, b"are you there")
                               + frame(0x0, pieces[1], fin=False))
            seen.append(read_frame(connection))
            connection.sendall(frame(0x0, pieces[2]) + frame(0x1, b'{"id": 8}'))
            connection.sendall(frame(0x8, struct.pack("!H", 1000)))
        server = Server(fragments)
        client = websocket.Connection(server.url, LIMIT)
        self.assertEqual(client.receive(), json.loads(message))
        self.assertEqual(client.receive(), {"id": 8}, "the next message follows as it came")
        with self.assertRaisesRegex(websocket.WebSocketError, "closed"):
            client.receive()
        client.close()
        server.finish()
        self.assertEqual(server.seen, [(0xA, b"are you there")], "the ping answered with its words")

    def test_a_refusal_and_a_silence_are_errors(self):
        server = Server(lambda connection, seen: None, refuse=True)
        with self.assertRaisesRegex(websocket.WebSocketError, "403"):
            websocket.Connection(server.url, LIMIT)
        server.finish()

        quiet = threading.Event()
        server = Server(lambda connection, seen: quiet.wait(LIMIT))
        client = websocket.Connection(server.url, 0.2)
        with self.assertRaisesRegex(websocket.WebSocketError, "did not answer"):
            client.receive()
        quiet.set()
        client.close()
        server.finish()


if __name__ == "__main__":
    unittest.main()
