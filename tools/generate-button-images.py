#!/usr/bin/env python3
"""Draws the simulated buttons' pictures into Resources/Images.

The blue standard button (21 x 30 points: 10-point ends around the column
at x 10 that is stretched), the three large button faces (278 x 45, drawn
whole) and the add-contact pictogram (30 x 30), each at one and two pixels
per point ("@2x"). Shapes and the PNG writer are those of the bar pictures.

    tools/generate-button-images.py [output folder]
"""
import importlib.util
import os
import sys

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("bar_images", os.path.join(_here, "generate-bar-images.py"))
bars = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bars)


def face(width, height, radius, edge, top, bottom):
    """A rounded button face: a one-point edge around a vertical gradient (0 to 255 components)."""
    outer = bars.rounded_rect(0.5, 0.5, width - 1, height - 1, radius)
    inner = bars.rounded_rect(1.5, 1.5, width - 3, height - 3, radius - 1)

    def colour_at(x, y):
        if not outer(x, y):
            return None
        if not inner(x, y):
            return tuple(c / 255 for c in edge) + (1.0,)
        t = y / height
        # A lighter upper half, as a gloss.
        shade = 1.08 if y < height / 2 else 1.0
        return tuple(min(1.0, shade * (a + (b - a) * t) / 255) for a, b in zip(top, bottom)) + (1.0,)
    return colour_at


def add_contact(x, y):
    """30 x 30 points: a person's bust with a plus sign in a green disc."""
    person = bars.union(bars.disc(12, 9, 5.5), bars.minus(bars.disc(12, 26, 10), bars.rounded_rect(0, 27, 30, 10, 0)))
    if bars.disc(23, 22, 6.5)(x, y):
        plus = bars.union(bars.rounded_rect(19.5, 21, 7, 2, 0.5), bars.rounded_rect(22, 18.5, 2, 7, 0.5))
        return (1.0, 1.0, 1.0, 1.0) if plus(x, y) else (0.30, 0.72, 0.35, 1.0)
    if bars.disc(23, 22, 8)(x, y):
        return None
    return (0.35, 0.40, 0.48, 1.0) if person(x, y) else None


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "Resources", "Images")
    os.makedirs(folder, exist_ok=True)
    bars.save(folder, "UIButtonStandardBlue", 21, 30, face(21, 30, 6, (22, 60, 140), (96, 156, 240), (30, 95, 205)))
    bars.save(folder, "UIButtonLargeLightGray", 278, 45, face(278, 45, 9, (150, 150, 156), (248, 248, 250), (206, 206, 212)))
    bars.save(folder, "UIButtonLargeDarkGray", 278, 45, face(278, 45, 9, (40, 40, 44), (120, 120, 126), (62, 62, 68)))
    bars.save(folder, "UIButtonLargeRed", 278, 45, face(278, 45, 9, (120, 16, 12), (232, 84, 70), (178, 28, 20)))
    bars.save(folder, "AddContact", 30, 30, add_contact)


if __name__ == "__main__":
    main()
