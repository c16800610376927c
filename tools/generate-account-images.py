#!/usr/bin/env python3
"""Draws the pictograms of the shop's account page into Resources/Images.

"PictoOrders_32" (a receipt), "PictoUserInfo_32" (a person) and
"PictoReward_32" (a medal), teal on clear, 32 points with their
double-resolution copies. Uses the shapes and the renderer of
generate-bar-images.py (the star is the publishing pictures').

    tools/generate-account-images.py [output folder]
"""
import importlib.util
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))


def load(name, filename):
    """Another drawing script of this folder, as a module."""
    found = importlib.util.spec_from_file_location(name, os.path.join(here, filename))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


bars = load("bars", "generate-bar-images.py")
publish = load("publish", "generate-publish-images.py")
star = publish.star
disc, line, polygon, union, minus = bars.disc, bars.line, bars.polygon, bars.union, bars.minus
frame, glyph = bars.frame, bars.glyph

TEAL = (0.0, 0.667, 0.647, 1.0)


PICTOS = {
    "PictoOrders_32": union(
        frame(7, 4, 18, 24, 2.5, 2.2),
        line(11, 11, 21, 11, 2), line(11, 16, 21, 16, 2), line(11, 21, 17, 21, 2)),
    "PictoUserInfo_32": union(
        disc(16, 10.5, 5.5),
        minus(disc(16, 30, 12), lambda x, y: y > 28)),
    "PictoReward_32": union(
        polygon((10, 3), (15, 3), (18, 12), (13, 12)), polygon((22, 3), (17, 3), (14, 12), (19, 12)),
        minus(disc(16, 20, 9), star(16, 20.5, 6, 2.6))),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "Resources", "Images")
    os.makedirs(folder, exist_ok=True)
    for name, shape in PICTOS.items():
        bars.save(folder, name, 32, 32, glyph(shape, TEAL))


if __name__ == "__main__":
    main()
