# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""What the page's test suites (test_page.py, test_engines.py) share: the
pictures a browser hands back, read with PIL (Debian: python3-pil), and the
close-up's lines of the driver's dump."""

import io

from PIL import Image


class Picture:
    """The 8-bit RGB pixels of a PNG file (a screenshot or a render); an
    alpha channel, if any, is left out."""

    def __init__(self, data):
        image = Image.open(io.BytesIO(data)).convert("RGB")
        self.width, self.height = image.size
        self._data = image.tobytes()

    def pixel(self, x, y):
        """(red, green, blue) of the pixel."""
        at = 3 * (y * self.width + x)
        return self._data[at], self._data[at + 1], self._data[at + 2]

    def rgb(self, y):
        """The row's bytes, red, green and blue of each pixel in turn."""
        return self._data[3 * self.width * y:3 * self.width * (y + 1)]


def rgb_of(rgba):
    """Bytes of RGB from bytes of RGBA (a canvas's image data)."""
    return Image.frombuffer("RGBA", (len(rgba) // 4, 1), rgba, "raw", "RGBA", 0, 1).convert("RGB").tobytes()


# ---- the driver's dump ----

# The close-up's red arrow of the impact, shown, as the dump reports it.
RED_ARROW_SHOWN = "Form2.Image3 left=-51 top=16 visible=1"
# The close-up's electron.
ELECTRON = "Form2.Image1"


def entry(dump, control):
    """The dump's line of one control: its report name, then left=, top= and visible=."""
    return [line for line in dump.splitlines() if line.startswith(control + " ")][0]


def close_up(dump):
    """The dump's lines of the close-up (Form2), in their order."""
    return [line for line in dump.splitlines() if line.startswith("Form2")]
