# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""Reads the 8-bit RGB and RGBA PNG files a browser writes, standard library only."""

import struct
import zlib


class Picture:
    def __init__(self, width, height, channels, rows):
        self.width = width
        self.height = height
        self._channels = channels
        self._rows = rows

    def pixel(self, x, y):
        """(red, green, blue) of the pixel."""
        at = x * self._channels
        row = self._rows[y]
        return row[at], row[at + 1], row[at + 2]

    def rgb(self, y):
        """The row's bytes, red, green and blue of each pixel in turn."""
        return rgb_of(self._rows[y], self._channels)

    def row(self, y):
        """The row's (red, green, blue) triples."""
        row = self._rows[y]
        c = self._channels
        return [(row[i], row[i + 1], row[i + 2]) for i in range(0, len(row), c)]


def rgb_of(data, channels):
    """Bytes of RGB from bytes of RGB or RGBA (`channels` 3 or 4)."""
    if channels == 3:
        return bytes(data)
    out = bytearray(len(data) // 4 * 3)
    for channel in range(3):
        out[channel::3] = data[channel::4]
    return bytes(out)


def decode(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at = 8
    compressed = []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("only 8-bit RGB or RGBA without interlacing")
        elif kind == b"IDAT":
            compressed.append(chunk)
        at += 12 + length
    raw = zlib.decompress(b"".join(compressed))
    channels = 3 if colour == 2 else 4
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return Picture(width, height, channels, rows)
