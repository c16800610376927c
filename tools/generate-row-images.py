#!/usr/bin/env python3
"""Draws the table rows' accessory pictures into Resources/Images.

The disclosure chevron, the detail-disclosure button, the checkmark and the
switch shown at the right end of a standard row, and the handle of a
row that is dragged to a new place, each at one and two pixels
per point ("@2x"). Shapes and the PNG writer are those of the bar pictures.

    tools/generate-row-images.py [output folder]
"""
import importlib.util
import os
import sys

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("bar_images", os.path.join(_here, "generate-bar-images.py"))
bars = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bars)

GREY = (0.55, 0.55, 0.58, 1.0)
BLUE = (0.16, 0.45, 0.93, 1.0)
CHECK_BLUE = (0.20, 0.31, 0.52, 1.0)
GREEN = (0.30, 0.85, 0.39, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)


def chevron(x0, y0, w, h, width):
    """A right-pointing chevron inside the box (x0, y0, w, h)."""
    return bars.union(bars.line(x0 + width / 2, y0 + width / 2, x0 + w - width / 2, y0 + h / 2, width),
                      bars.line(x0 + w - width / 2, y0 + h / 2, x0 + width / 2, y0 + h - width / 2, width))


def detail_button(x, y):
    """24 x 24 points: a blue disc with a white chevron."""
    if chevron(9, 6.5, 6.5, 11, 2.2)(x, y):
        return WHITE
    return BLUE if bars.disc(12, 12, 11.5)(x, y) else None


def switch_on(x, y):
    """51 x 31 points: a green track with the knob at the right."""
    if bars.disc(35.5, 15.5, 13.5)(x, y):
        return WHITE
    return GREEN if bars.rounded_rect(0.5, 0.5, 50, 30, 15)(x, y) else None


def drag_handle(x, y):
    """16 x 12 points: three grey bars, the handle by which a row is dragged."""
    bars_shape = bars.union(*(bars.rounded_rect(0.5, top, 15, 2, 1) for top in (1, 5, 9)))
    return GREY if bars_shape(x, y) else None


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "Resources", "Images")
    os.makedirs(folder, exist_ok=True)
    bars.save(folder, "AccessoryDisclosureIndicator", 10, 14, bars.glyph(chevron(1.5, 0.5, 7.5, 13, 2.0), GREY))
    bars.save(folder, "AccessoryDetailDisclosureButton", 24, 24, detail_button)
    bars.save(folder, "AccessoryCheckmark", 14, 14,
              bars.glyph(bars.union(bars.line(1.5, 7.5, 5.5, 11.5, 2.4), bars.line(5.5, 11.5, 12.5, 2, 2.4)), CHECK_BLUE))
    bars.save(folder, "UISwitchOn", 51, 31, switch_on)
    bars.save(folder, "menu-icon", 16, 12, drag_handle)


if __name__ == "__main__":
    main()
