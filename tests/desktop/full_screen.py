#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""Measures the main window in full screen on a screenshot.

Usage:
  full_screen.py place SCREEN-WIDTH SCREEN-HEIGHT
      prints "FACTOR LEFT TOP WIDTH HEIGHT": the largest factor at which the
      816 x 498 client area fits the screen, and where it then lies, centred
  full_screen.py picture SHOT.ppm
      prints "LEFT TOP WIDTH HEIGHT" of what is not the black margin
  full_screen.py to-screen FACTOR LEFT TOP X Y
      prints where the client area's point (X, Y) at factor 1 is on the screen
  full_screen.py line SHOT.ppm WINDOW.ppm FACTOR LEFT TOP
      finds the long thin horizontal lines in WINDOW (the client area at
      factor 1) and measures them in SHOT, where the client area lies at
      (LEFT, TOP) enlarged by FACTOR: each band must be equally thick (within
      one pixel) and as dark in sum as FACTOR times the line's thickness
      (within 0.4) in every column, whatever row the line lies on. Exits 1
      otherwise.

Screenshots are binary PPM, 8 bits a channel.
"""
import math
import sys

from client_area import read_ppm

CLIENT = (816, 498)


def luminance(rows, x, y):
    row, i = rows[y], x * 3
    return (row[i] * 299 + row[i + 1] * 587 + row[i + 2] * 114) // 1000


def scaled(coordinate, factor):
    return coordinate if factor == 1 else math.floor(coordinate * factor + 0.5)


def place(screen_width, screen_height):
    factor = min(screen_width / CLIENT[0], screen_height / CLIENT[1])
    width, height = scaled(CLIENT[0], factor), scaled(CLIENT[1], factor)
    return factor, (screen_width - width) // 2, (screen_height - height) // 2, width, height


def picture(path):
    width, height, pixels = read_ppm(path)
    rows = [y for y in range(height) if pixels[y].strip(b"\0")]
    columns = [x for x in range(width) if any(pixels[y][x * 3:x * 3 + 3] != b"\0\0\0" for y in range(0, height, 3))]
    return columns[0], rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1


def thin_lines(width, height, pixels):
    """[(left, top, length, thickness)] of the runs of at least 100 columns
    that are dark for 1 to 3 pixels with two light ones above and below: the long
    edges of the band diagram."""
    dark = [[luminance(pixels, x, y) < 64 for x in range(width)] for y in range(height)]
    light = [[luminance(pixels, x, y) > 224 for x in range(width)] for y in range(height)]
    lines = []
    for y in range(2, height - 5):
        for thickness in (1, 2, 3):
            length = 0
            for x in range(width + 1):
                if x < width and light[y - 2][x] and light[y - 1][x] and light[y + thickness][x] and light[
                        y + thickness + 1][x] and all(dark[y + t][x] for t in range(thickness)):
                    length += 1
                    continue
                if length >= 100:
                    lines.append((x - length, y, length, thickness))
                length = 0
    return lines


def line(shot_path, window_path, factor, left, top):
    width, height, pixels = read_ppm(shot_path)
    window_width, window_height, window = read_ppm(window_path)
    lines = thin_lines(window_width, window_height, window)
    if not lines:
        print(f"no long thin line in {window_path}")
        return 1
    status = 0
    for x0, y0, length, thickness in lines:
        first = left + math.ceil(x0 * factor) + 2
        last = left + math.floor((x0 + length) * factor) - 3
        above = top + math.floor((y0 - 1) * factor)
        below = top + math.ceil((y0 + thickness + 1) * factor)
        widths, sums = [], []
        for x in range(first, last + 1):
            column = [luminance(pixels, x, y) for y in range(above, below)]
            widths.append(sum(1 for l in column if l < 128))
            sums.append(sum((255 - l) / 255 for l in column))
        expected = thickness * factor
        print(f"line at ({x0}, {y0}), {length} px long, {thickness} px thick: on the screen {len(widths)} columns, "
              f"band {min(widths)} to {max(widths)} px, darkness {min(sums):.2f} to {max(sums):.2f} "
              f"(expected {expected:.2f})")
        if max(widths) - min(widths) > 1 or max(abs(s - expected) for s in sums) > 0.4:
            status = 1
    return status


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "place":
        factor, left, top, width, height = place(int(arguments[0]), int(arguments[1]))
        print(f"{factor!r} {left} {top} {width} {height}")
    elif command == "picture":
        print(*picture(arguments[0]))
    elif command == "to-screen":
        factor = float(arguments[0])
        left, top, x, y = (float(a) for a in arguments[1:])
        print(math.floor(left + x * factor + 0.5), math.floor(top + y * factor + 0.5))
    elif command == "line":
        return line(arguments[0], arguments[1], float(arguments[2]), int(arguments[3]), int(arguments[4]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
