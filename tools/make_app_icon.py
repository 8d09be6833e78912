#!/usr/bin/env python3
"""Draws the application icon (a game cartridge with a hex "0x" label) as res/icons/128-<size>.png,
and the same sizes as res/orvanta.ico, the icon of the Windows executable.

Standard library only. The icon is pixel art on a 16-unit grid, drawn once per size with the
grid scaled to 1, 2 or 3 pixels a unit and outlines of 1 or 2 pixels, so every size stays crisp.
Run it from anywhere: python3 tools/make_app_icon.py
"""

import pathlib
import struct
import zlib

SIZES = (16, 32, 48)
OUT_DIR = pathlib.Path(__file__).resolve().parent.parent / "res" / "icons"
ICO_PATH = OUT_DIR.parent / "orvanta.ico"

CLEAR = (0, 0, 0, 0)
OUTLINE = (28, 30, 36, 255)
SHELL = (150, 154, 164, 255)
SHELL_LIGHT = (196, 200, 208, 255)
SHELL_DARK = (102, 106, 118, 255)
LABEL = (30, 58, 138, 255)
LABEL_LIGHT = (59, 100, 200, 255)
GLYPH = (255, 214, 64, 255)
PCB = (22, 84, 52, 255)
PIN = (232, 178, 48, 255)

# 3 x 5 glyphs, one string per row; the x is lower case, on the baseline of the 0.
ZERO = ("###", "#.#", "#.#", "#.#", "###")
EX = ("...", "...", "#.#", ".#.", "#.#")


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[CLEAR] * size for _ in range(size)]

    def fill(self, x, y, w, h, colour):
        for row in range(max(y, 0), min(y + h, self.size)):
            for col in range(max(x, 0), min(x + w, self.size)):
                self.pixels[row][col] = colour

    def png(self):
        raw = b"".join(
            b"\x00" + b"".join(bytes(p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)  # 8-bit RGBA
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

    def dib(self):
        """The image as an icon resource: a 32-bit BGRA bitmap of double height, bottom row
        first, then the 1-bit transparency mask that old readers of the format still expect."""
        header = struct.pack("<IiiHHIIiiII", 40, self.size, 2 * self.size, 1, 32, 0, 0, 0, 0, 0, 0)
        rows = reversed(self.pixels)
        colours = b"".join(bytes((b, g, r, a)) for row in rows for (r, g, b, a) in row)
        stride = (self.size + 31) // 32 * 4
        mask = bytearray()
        for row in reversed(self.pixels):
            bits = bytearray(stride)
            for col, pixel in enumerate(row):
                if pixel[3] == 0:
                    bits[col // 8] |= 0x80 >> (col % 8)
            mask += bits
        return header + colours + bytes(mask)


def ico(canvases):
    """An .ico file holding one bitmap per canvas."""
    images = [c.dib() for c in canvases]
    offset = 6 + 16 * len(images)
    entries = b""
    for canvas, image in zip(canvases, images):
        entries += struct.pack("<BBBBHHII", canvas.size, canvas.size, 0, 0, 1, 32, len(image),
                               offset)
        offset += len(image)
    return struct.pack("<HHH", 0, 1, len(images)) + entries + b"".join(images)


def draw_glyph(canvas, glyph, x, y, unit, colour):
    for row, line in enumerate(glyph):
        for col, cell in enumerate(line):
            if cell == "#":
                canvas.fill(x + col * unit, y + row * unit, unit, unit, colour)


def draw_icon(size):
    u = size // 16  # pixels per grid unit
    line = 1 if u == 1 else 2  # outline and bevel width in pixels
    c = Canvas(size)

    def box(x, y, w, h, colour):
        """An outlined box of w x h units whose outline lies inside it."""
        c.fill(x * u, y * u, w * u, h * u, OUTLINE)
        c.fill(x * u + line, y * u + line, w * u - 2 * line, h * u - 2 * line, colour)

    # Edge connector under the shell: a green board with gold contacts.
    box(3, 13, 10, 3, PCB)
    for pin in range(4, 12, 2):
        c.fill(pin * u + u // 2, 13 * u, u, 3 * u - line, PIN)

    # Shell with its top corners cut, lit from the top left.
    c.fill(u, 0, 14 * u, 2 * u, OUTLINE)
    c.fill(0, u, 16 * u, 13 * u, OUTLINE)
    c.fill(u + line, line, 14 * u - 2 * line, 2 * u, SHELL)
    c.fill(line, u + line, 16 * u - 2 * line, 13 * u - 2 * line, SHELL)
    c.fill(u + line, line, 14 * u - 2 * line, line, SHELL_LIGHT)
    c.fill(line, u + line, line, 13 * u - 2 * line, SHELL_LIGHT)
    c.fill(16 * u - 2 * line, u + line, line, 13 * u - 2 * line, SHELL_DARK)
    c.fill(line, 14 * u - 2 * line, 16 * u - 2 * line, line, SHELL_DARK)

    # Label with "0x" centred on it; the lit top edge only where there is room for it.
    box(2, 3, 12, 9, LABEL)
    top = 3 * u + line
    if u > 1:
        c.fill(2 * u + line, top, 12 * u - 2 * line, line, LABEL_LIGHT)
        top += line
    left, right, bottom = 2 * u + line, 14 * u - line, 12 * u - line
    x = left + (right - left - 7 * u) // 2
    y = top + (bottom - top - 5 * u) // 2
    draw_glyph(c, ZERO, x, y, u, GLYPH)
    draw_glyph(c, EX, x + 4 * u, y, u, GLYPH)
    return c


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    canvases = [draw_icon(size) for size in SIZES]
    for canvas in canvases:
        (OUT_DIR / f"128-{canvas.size}.png").write_bytes(canvas.png())
    ICO_PATH.write_bytes(ico(canvases))


if __name__ == "__main__":
    main()
