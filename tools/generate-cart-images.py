#!/usr/bin/env python3
"""Draws the cart row's pictures into Resources/Images.

The default product picture of a cart line (64 x 64 points) and the row's
minus, plus and delete buttons (20 x 20), each at one and two pixels per
point ("@2x"). Shapes and the PNG writer are those of the bar pictures.

    tools/generate-cart-images.py [output folder]
"""
import importlib.util
import os
import sys

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("bar_images", os.path.join(_here, "generate-bar-images.py"))
bars = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bars)

GROUND = (0.93, 0.93, 0.94, 1.0)
BAG = (0.62, 0.64, 0.68, 1.0)
BLUE = (0.16, 0.45, 0.93, 1.0)
RED = (0.90, 0.23, 0.21, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)


def default_cart_item(x, y):
    """64 x 64 points: a grey shopping bag with its handle on a light ground."""
    body = bars.polygon((16, 24), (48, 24), (51, 54), (13, 54))
    handle = bars.ring(32, 24, 8, 2.6, 180, 180)
    if bars.union(body, handle)(x, y):
        return BAG
    return GROUND


def circle_button(sign):
    """20 x 20 points: a blue ring around a minus or a plus."""
    bar = bars.line(6, 10, 14, 10, 2)
    shape = bars.union(bars.ring(10, 10, 8.6, 1.6), bar)
    if sign == "+":
        shape = bars.union(shape, bars.line(10, 6, 10, 14, 2))
    return bars.glyph(shape, BLUE)


def delete_button(x, y):
    """20 x 20 points: a red disc with a white cross."""
    cross = bars.union(bars.line(6.5, 6.5, 13.5, 13.5, 2), bars.line(13.5, 6.5, 6.5, 13.5, 2))
    if cross(x, y):
        return WHITE
    return RED if bars.disc(10, 10, 9.5)(x, y) else None


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "Resources", "Images")
    os.makedirs(folder, exist_ok=True)
    bars.save(folder, "DefaultCartItem", 64, 64, default_cart_item)
    bars.save(folder, "ButtonCircleMinus_20", 20, 20, circle_button("-"))
    bars.save(folder, "ButtonCirclePlus_20", 20, 20, circle_button("+"))
    bars.save(folder, "ButtonDelete_20", 20, 20, delete_button)


if __name__ == "__main__":
    main()
