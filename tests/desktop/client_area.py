#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""Finds a window's client area, pixel for pixel, in a screenshot.

Usage: client_area.py SCREEN.ppm EXPECTED.ppm   (binary PPM, 8 bits a channel)

Prints "found X Y" and exits 0 when EXPECTED appears unchanged in SCREEN with
its top-left pixel at (X, Y). Otherwise prints "not found", and where most of
EXPECTED's rows were seen, how many of its pixels differ there; exits 1.
Whatever surrounds the client area (the window frame, the desktop) is not
looked at.
"""
import sys
from collections import Counter


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position + 1:]
    stride = width * 3
    return width, height, [pixels[y * stride:(y + 1) * stride] for y in range(height)]


def occurrences(row, part):
    """Byte offsets of whole-pixel occurrences of part in row."""
    start = row.find(part)
    while start >= 0:
        if start % 3 == 0:
            yield start // 3
        start = row.find(part, start + 1)


def main():
    screen_width, screen_height, screen = read_ppm(sys.argv[1])
    width, height, expected = read_ppm(sys.argv[2])

    def matches_at(x, y):
        if x + width > screen_width or y + height > screen_height:
            return False
        return all(screen[y + i][x * 3:(x + width) * 3] == expected[i] for i in range(height))

    # The first row locates the candidates; all rows confirm one.
    for y in range(screen_height - height + 1):
        for x in occurrences(screen[y], expected[0]):
            if matches_at(x, y):
                print(f"found {x} {y}")
                return 0

    # Not there: say where it comes closest, by votes of rows seen whole.
    votes = Counter()
    for i in range(0, height, 7):
        for y in range(i, screen_height - height + i + 1):
            for x in occurrences(screen[y], expected[i]):
                votes[(x, y - i)] += 1
    print("not found")
    if votes:
        (x, y), rows = votes.most_common(1)[0]
        differing = sum(
            1
            for i in range(height)
            for j in range(width)
            if y + i >= screen_height or x + j >= screen_width
            or screen[y + i][(x + j) * 3:(x + j) * 3 + 3] != expected[i][j * 3:j * 3 + 3])
        print(f"closest at {x} {y}: {differing} of {width * height} pixels differ")
    return 1


if __name__ == "__main__":
    sys.exit(main())
