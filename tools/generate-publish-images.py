#!/usr/bin/env python3
"""Draws the publishing wizard's pictures into Resources/Images.

The nine status pictures of the app-status stage (a coloured disc with a
white sign) and "Orvalis_512", the wizard's faint background picture.
Uses the shapes and the renderer of generate-bar-images.py.

    tools/generate-publish-images.py [output folder]
"""
import importlib.util
import math
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("bars", os.path.join(here, "generate-bar-images.py"))
bars = importlib.util.module_from_spec(spec)
spec.loader.exec_module(bars)
disc, ring, line, polygon, union, minus = bars.disc, bars.ring, bars.line, bars.polygon, bars.union, bars.minus
rounded_rect = bars.rounded_rect

SIZE = 128
C = SIZE / 2

GREEN = (0.18, 0.72, 0.42)
ORANGE = (0.95, 0.61, 0.13)
BLUE = (0.20, 0.52, 0.86)
RED = (0.86, 0.26, 0.24)
PURPLE = (0.52, 0.36, 0.80)
GREY = (0.55, 0.58, 0.62)


def star(cx, cy, outer, inner):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + 36 * i)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(*points)


SIGNS = {
    "PublishReady": (GREEN, union(polygon((C, 28), (C + 26, 58), (C - 26, 58)), line(C, 50, C, 96, 14))),
    "PublishCompile": (ORANGE, union(ring(C, C, 30, 9, 0, 270), polygon((C + 20, C - 2), (C + 40, C - 2), (C + 30, C + 14)))),
    "PublishCompileOK": (BLUE, union(line(36, 66, 56, 86, 12), line(56, 86, 94, 44, 12))),
    "PublishCompileFailed": (RED, union(line(40, 40, 88, 88, 13), line(88, 40, 40, 88, 13))),
    "PublishAppStoreWaitingForReview": (PURPLE, union(ring(C, C, 34, 8), line(C, C, C, 40, 8), line(C, C, C + 18, C + 10, 8))),
    "PublishappStoreInReview": (PURPLE, union(ring(56, 56, 22, 9), line(72, 72, 94, 94, 13))),
    "PublishAppStoreRejected": (RED, union(minus(disc(C, C, 36), disc(C, C, 27)), line(40, 88, 88, 40, 9))),
    "PublishAppStorePublished": (GREEN, star(C, C + 3, 38, 16)),
    "PublishNotReady": (GREY, union(line(C, 32, C, 74, 13), disc(C, 94, 8))),
}


def status_picture(colour, sign):
    face = disc(C, C, C - 2)

    def colour_at(x, y):
        if not face(x, y):
            return None
        if sign(x, y):
            return (1.0, 1.0, 1.0, 1.0)
        return colour + (1.0,)
    return colour_at


def background(x, y):
    """A rounded tile with a ring and a rising arrow: the application's mark."""
    if not rounded_rect(16, 16, 480, 480, 96)(x, y):
        return None
    if union(ring(256, 256, 150, 44), polygon((256, 120), (330, 210), (182, 210)), line(256, 190, 256, 330, 40))(x, y):
        return (1.0, 1.0, 1.0, 1.0)
    t = y / 512
    return (0.16 + 0.1 * t, 0.42 + 0.1 * t, 0.78 - 0.1 * t, 1.0)


def save_once(folder, name, width, height, colour_at):
    rows = bars.render(width, height, 1, colour_at)
    bars.write_png(os.path.join(folder, f"{name}.png"), width, height, rows)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "Resources", "Images")
    os.makedirs(folder, exist_ok=True)
    for name, (colour, sign) in SIGNS.items():
        save_once(folder, name, SIZE, SIZE, status_picture(colour, sign))
    bars.SAMPLES = 2
    save_once(folder, "Orvalis_512", 512, 512, background)


if __name__ == "__main__":
    main()
