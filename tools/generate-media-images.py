#!/usr/bin/env python3
"""Draws the pictures of the news and media rows into Resources/Images.

The news card's default picture (shown until an item's picture is in the
cache), the podcast row's unplayed spot and download icon, and the play
button of the SoundCloud and iTunes rows, each at one and two pixels per
point ("@2x"). Shapes and the PNG writer are those of the bar pictures.

    tools/generate-media-images.py [output folder]
"""
import importlib.util
import os
import sys

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("bar_images", os.path.join(_here, "generate-bar-images.py"))
bars = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bars)

GROUND = (0.90, 0.90, 0.92, 1.0)
SIGN = (0.72, 0.72, 0.76, 1.0)
BLUE = (0.16, 0.45, 0.93, 1.0)
GREY = (0.55, 0.55, 0.58, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)


def video_placeholder(x, y):
    """110 x 60 points: a light card with a film frame and a play sign."""
    sign = bars.union(
        bars.frame(33, 12, 44, 36, 4, 2.5),
        bars.polygon((49, 21), (63, 30), (49, 39)),
    )
    return SIGN if sign(x, y) else GROUND


def unplayed(x, y):
    """20 x 20 points: the blue dot of an episode not heard yet."""
    return BLUE if bars.disc(10, 10, 6)(x, y) else None


def download(x, y):
    """30 x 30 points: a grey ring around an arrow pointing down to a bar."""
    arrow = bars.union(
        bars.line(15, 7, 15, 17, 2.4),
        bars.polygon((9.5, 14), (20.5, 14), (15, 20.5)),
        bars.line(9, 22.5, 21, 22.5, 2),
    )
    return GREY if bars.union(bars.ring(15, 15, 13.5, 1.6), arrow)(x, y) else None


def play(x, y):
    """21 x 21 points: a blue disc with a white triangle."""
    if bars.polygon((8, 5.5), (16, 10.5), (8, 15.5))(x, y):
        return WHITE
    return BLUE if bars.disc(10.5, 10.5, 10)(x, y) else None


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "Resources", "Images")
    os.makedirs(folder, exist_ok=True)
    bars.save(folder, "DefaultImageVideoCell", 110, 60, video_placeholder)
    bars.save(folder, "unplayed", 20, 20, unplayed)
    bars.save(folder, "IconDownload", 30, 30, download)
    bars.save(folder, "ButtonPlay", 21, 21, play)


if __name__ == "__main__":
    main()
