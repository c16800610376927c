#!/usr/bin/env python3
"""Draws the simulated bars' pictures and the layout pictures' symbol into Resources/Images.

The tool bar's blue strip, the navigation bar's back-button and button
pictures, the system bar-button icons, the tab bar's default background,
"More" icon and home icon, and the picture symbol of the page-layout
thumbnails, each at one and two pixels per point ("@2x").
Standard library only: shapes are sampled 4 x 4 per pixel.

    tools/generate-bar-images.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

SAMPLES = 4


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, 0 to 255."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- Shapes: functions of a point (in points) answering whether it is inside.

def polygon(*points):
    def inside(x, y):
        result = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                result = not result
        return result
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width, start=0.0, sweep=360.0):
    """A circle's outline, optionally only the arc from start over sweep degrees (clockwise from 3 o'clock, y down)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2:
            return False
        if sweep >= 360:
            return True
        angle = (math.degrees(math.atan2(y - cy, x - cx)) - start) % 360
        return angle <= sweep
    return inside


def line(x1, y1, x2, y2, width):
    def inside(x, y):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x1 + t * dx), y - (y1 + t * dy)) <= width / 2
    return inside


def rounded_rect(x, y, w, h, r):
    def inside(px, py):
        if px < x or px > x + w or py < y or py > y + h:
            return False
        cx = min(max(px, x + r), x + w - r)
        cy = min(max(py, y + r), y + h - r)
        return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
    return inside


def frame(x, y, w, h, r, width):
    outer = rounded_rect(x, y, w, h, r)
    inner = rounded_rect(x + width, y + width, w - 2 * width, h - 2 * width, max(0.0, r - width))
    return lambda px, py: outer(px, py) and not inner(px, py)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(h(x, y) for h in holes)


def render(width, height, scale, colour_at):
    """colour_at(x, y) gives (r, g, b, a) floats 0..1 or None at a point; samples are averaged, premultiplied."""
    rows = []
    for py in range(int(height * scale)):
        row = []
        for px in range(int(width * scale)):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / scale
                    y = (py + (sy + 0.5) / SAMPLES) / scale
                    c = colour_at(x, y)
                    if c:
                        acc[0] += c[0] * c[3]
                        acc[1] += c[1] * c[3]
                        acc[2] += c[2] * c[3]
                        acc[3] += c[3]
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            if a <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(255 * min(1.0, v / acc[3])) for v in acc[:3]) + (round(255 * a),))
        rows.append(row)
    return rows


def save(folder, name, width, height, colour_at):
    for scale, suffix in ((1, ""), (2, "@2x")):
        rows = render(width, height, scale, colour_at)
        write_png(os.path.join(folder, f"{name}{suffix}.png"), int(width * scale), int(height * scale), rows)


def glyph(shape, colour=(1.0, 1.0, 1.0, 1.0)):
    return lambda x, y: colour if shape(x, y) else None


# --- The system icons: white glyphs on 20 x 20 points.

ICONS = {
    "Compose": union(
        minus(frame(2, 4, 13, 14, 2, 1.6), polygon((9, 3), (17, 3), (17, 11))),
        line(9, 11, 17, 3, 2.2),
        polygon((7.2, 13.2), (8.0, 10.2), (10.0, 12.2)),
    ),
    "Reply": union(
        polygon((1.5, 9), (8, 3), (8, 15)),
        minus(ring(16, 18, 9, 3, 180, 90), lambda x, y: x < 8),
    ),
    "Action": union(
        minus(frame(3, 7, 14, 12, 1.5, 1.6), rounded_rect(7.5, 5, 5, 5, 0)),
        line(10, 2.5, 10, 13, 2),
        polygon((10, 0.5), (14.5, 5.5), (5.5, 5.5)),
    ),
    "Organize": union(
        frame(2, 6, 16, 12, 1.5, 1.6),
        polygon((2, 7), (3, 3.5), (8.5, 3.5), (9.5, 6), (9.5, 7)),
        line(6, 12, 14, 12, 1.6),
    ),
    "Bookmarks": union(
        minus(polygon((2, 3), (9.2, 4.5), (9.2, 18), (2, 16.5)), polygon((3.6, 5), (7.6, 5.8), (7.6, 16.1), (3.6, 15.3))),
        minus(polygon((18, 3), (10.8, 4.5), (10.8, 18), (18, 16.5)), polygon((16.4, 5), (12.4, 5.8), (12.4, 16.1), (16.4, 15.3))),
    ),
    "Search": union(ring(8, 8, 5.2, 2.2), line(11.8, 11.8, 17.5, 17.5, 2.8)),
    "Refresh": union(
        ring(10, 10.5, 6.5, 2.2, 300, 290),
        polygon((11.5, 0.5), (16.5, 4.5), (11, 8)),
    ),
    "Stop": union(line(4, 4, 16, 16, 2.6), line(16, 4, 4, 16, 2.6)),
    "Camera": union(
        minus(rounded_rect(1.5, 5, 17, 12, 2), disc(10, 11, 4.2)),
        disc(10, 11, 2.6),
        rounded_rect(7, 3, 6, 3, 1),
    ),
    "Trash": union(
        minus(polygon((4, 6), (16, 6), (15, 18.5), (5, 18.5)), polygon((5.8, 7.6), (14.2, 7.6), (13.5, 17), (6.5, 17))),
        line(7.8, 9, 8.2, 15.5, 1.2),
        line(12.2, 9, 11.8, 15.5, 1.2),
        line(2.5, 4.5, 17.5, 4.5, 1.8),
        frame(7.5, 1.5, 5, 4, 1, 1.2),
    ),
    "Play": polygon((5, 3), (17, 10), (5, 17)),
    "Pause": union(rounded_rect(4.5, 3, 4, 14, 0.5), rounded_rect(11.5, 3, 4, 14, 0.5)),
    "Rewind": union(polygon((1.5, 10), (10, 4), (10, 16)), polygon((9.5, 10), (18, 4), (18, 16))),
    "Forward": union(polygon((18.5, 10), (10, 4), (10, 16)), polygon((10.5, 10), (2, 4), (2, 16))),
}


def bar_strip(height, line, top, bottom):
    """A bar picture: a one-point line along the top over a vertical gradient from top to bottom (0 to 255 components)."""
    def colour_at(x, y):
        if y < 1:
            return tuple(c / 255 for c in line) + (1.0,)
        t = (y - 1) / (height - 1)
        return tuple((a + (b - a) * t) / 255 for a, b in zip(top, bottom)) + (1.0,)
    return colour_at


# The blue tool bar strip, 44 points high: a dark top line over a light-to-deep gradient.
toolbar_blue = bar_strip(44, (45, 55, 72), (176, 189, 207), (108, 131, 164))


def back_button(x, y):
    """27 x 30 points: an arrow-pointed left cap (0 to 14), a straight body (the column at 15) and a rounded right cap (21 to 27)."""
    body = union(polygon((0.5, 15), (11, 0.5), (22, 0.5), (22, 29.5), (11, 29.5)), rounded_rect(18, 0.5, 8.5, 29, 4.5))
    inner = union(polygon((2.3, 15), (11.7, 1.8), (22, 1.8), (22, 28.2), (11.7, 28.2)), rounded_rect(18, 1.8, 7.2, 26.4, 3.4))
    if not body(x, y):
        return None
    if not inner(x, y):
        return (0.05, 0.08, 0.15, 0.55)
    shade = 0.20 if y < 15 else 0.28
    return (0.0, 0.02, 0.08, shade)


def bar_button(x, y):
    """30 x 30 points: a rounded button face."""
    if not rounded_rect(0.5, 0.5, 29, 29, 4.5)(x, y):
        return None
    if not rounded_rect(1.7, 1.7, 26.6, 26.6, 3.4)(x, y):
        return (0.05, 0.08, 0.15, 0.55)
    return (0.0, 0.02, 0.08, 0.20 if y < 15 else 0.28)


# The tab bar's default picture, 320 x 49 points: a light top line over a dark graphite gradient.
tab_bar = bar_strip(49, (90, 90, 96), (58, 58, 64), (20, 20, 24))


# Tab icons: 30 x 30 points, drawn in one colour (the tab tints them).
TAB_ICONS = {
    "More": union(disc(6.5, 15, 2.8), disc(15, 15, 2.8), disc(23.5, 15, 2.8)),
    "TabBarIconHome": union(
        minus(polygon((15, 3), (28, 15), (25, 15), (25, 27), (5, 27), (5, 15), (2, 15)),
              rounded_rect(12, 18, 6, 10, 0.5)),
    ),
}


# The picture symbol of the layout thumbnails: a framed landscape, opaque on
# transparent, since the thumbnails tint it through its alpha.
PICTURE_FLAT = union(
    frame(2, 5, 28, 22, 2, 2.2),
    polygon((5, 24), (12.5, 13), (17.5, 19.5), (21, 15.5), (27, 24)),
    disc(22, 11, 2.6),
)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "Resources", "Images")
    os.makedirs(folder, exist_ok=True)
    save(folder, "UIToolbarBlue", 1, 44, toolbar_blue)
    save(folder, "UIBarBackButton", 27, 30, back_button)
    save(folder, "UIBarButton", 30, 30, bar_button)
    for name, shape in ICONS.items():
        save(folder, f"UIBarButtomSystemItem{name}", 20, 20, glyph(shape))
    save(folder, "tabbar", 320, 49, tab_bar)
    for name, shape in TAB_ICONS.items():
        save(folder, name, 30, 30, glyph(shape))
    save(folder, "PictureFlat", 32, 32, glyph(PICTURE_FLAT))


if __name__ == "__main__":
    main()
