#!/usr/bin/env python3
"""Draws the small page controls' pictures into Resources/Images.

The search bar (background tile, field with its two 16-point caps,
magnifier, clear button), the segmented control's button strip (23 x 49,
caps 0-11 and 12-23) and divider (1 x 49), the slider's track and knob, the
switch's off picture (the twin of "UISwitchOn.png"), the world map of the
progress indicator and the tweet bar's separator, each at one and two pixels per point ("@2x"). Shapes and
the PNG writer are those of the bar pictures.

    tools/generate-control-images.py [output folder]
"""
import importlib.util
import os
import sys

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("bar_images", os.path.join(_here, "generate-bar-images.py"))
bars = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bars)

WHITE = (1.0, 1.0, 1.0, 1.0)
BLUE = (0.0, 122 / 255, 1.0, 1.0)
TRACK_GREY = (0.72, 0.72, 0.74, 1.0)
LINE_GREY = (0.80, 0.80, 0.82, 1.0)
ICON_GREY = (0.56, 0.56, 0.58, 1.0)
LAND = (0.45, 0.62, 0.45, 1.0)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def search_background(x, y):
    """1 x 44: the bar's light grey, a shade darker towards the bottom, with a hairline at the bottom."""
    if y > 43:
        return (0.70, 0.70, 0.72, 1.0)
    return mix((0.80, 0.80, 0.82, 1.0), (0.74, 0.74, 0.77, 1.0), y / 44)


def search_field(x, y):
    """32 x 44: a white pill from y 14 to 42 (the bar draws it 6 points higher); the left and right 16 points are its caps."""
    if bars.rounded_rect(0, 14, 32, 28, 14)(x, y):
        return WHITE
    return None


def magnifier(x, y):
    """14 x 14: a lens and its handle."""
    shape = bars.union(bars.ring(5.5, 5.5, 4.2, 1.6), bars.line(8.6, 8.6, 12.8, 12.8, 1.8))
    return ICON_GREY if shape(x, y) else None


def clear_button(x, y):
    """14 x 14: a grey disc with a white cross."""
    cross = bars.union(bars.line(4.3, 4.3, 9.7, 9.7, 1.4), bars.line(9.7, 4.3, 4.3, 9.7, 1.4))
    if cross(x, y):
        return WHITE
    return (0.70, 0.70, 0.72, 1.0) if bars.disc(7, 7, 7)(x, y) else None


def segment_button(x, y):
    """23 x 49: white with a faint grey fall towards the bottom; no edge of its own (the control's border frames it)."""
    return mix(WHITE, (0.93, 0.93, 0.95, 1.0), y / 49)


def segment_divider(x, y):
    """1 x 49: blue, fading out towards the bottom, so that which way up it is drawn shows."""
    return mix(BLUE, (0.0, 122 / 255, 1.0, 0.35), y / 49)


def slider_bar(x, y):
    """100 x 9: a 3-point rounded track, blue on the low half and grey on the high one."""
    if not bars.rounded_rect(0.5, 3, 99, 3, 1.5)(x, y):
        return None
    return BLUE if x < 50 else TRACK_GREY


def slider_knob(x, y):
    """23 x 23: a white knob with a thin grey rim."""
    if bars.disc(11.5, 11.5, 10.2)(x, y):
        return WHITE
    return LINE_GREY if bars.disc(11.5, 11.5, 11.2)(x, y) else None


def switch_off(x, y):
    """51 x 31: the track of "UISwitchOn.png" in white with a grey outline, the knob at the left."""
    if bars.disc(15.5, 15.5, 13.5)(x, y):
        return WHITE
    if bars.ring(15.5, 15.5, 14.0, 1.0)(x, y):
        return LINE_GREY
    if bars.frame(0.5, 0.5, 50, 30, 15, 1.5)(x, y):
        return LINE_GREY
    return WHITE if bars.rounded_rect(0.5, 0.5, 50, 30, 15)(x, y) else None


# Rough continents on a 60 x 30 equirectangular map.
CONTINENTS = bars.union(
    bars.polygon((3, 5), (14, 3), (22, 5), (19, 10), (15, 13), (12, 15), (9, 11), (4, 9)),       # North America
    bars.polygon((15, 15), (20, 16), (22, 19), (19, 25), (17, 28), (16, 21)),                   # South America
    bars.polygon((20, 2), (26, 1), (25, 4), (22, 5)),                                           # Greenland
    bars.polygon((28, 5), (34, 3), (36, 7), (33, 9), (29, 9)),                                  # Europe
    bars.polygon((28, 10), (36, 10), (38, 14), (35, 22), (32, 23), (30, 16), (27, 13)),         # Africa
    bars.polygon((34, 3), (48, 2), (57, 5), (54, 10), (50, 13), (45, 15), (41, 13), (37, 9)),   # Asia
    bars.polygon((48, 20), (54, 19), (56, 23), (51, 25), (48, 23)),                             # Australia
)


def world_map(x, y):
    """60 x 30: grey-green continents on nothing."""
    return LAND if CONTINENTS(x, y) else None


def tweet_separator(x, y):
    """1 x 44: a light grey hairline between the tweet bar's buttons."""
    return LINE_GREY if 6 <= y < 38 else None


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "Resources", "Images")
    os.makedirs(folder, exist_ok=True)
    bars.save(folder, "UISearchBarBackgroundColor", 1, 44, search_background)
    bars.save(folder, "UISearchBarColor", 32, 44, search_field)
    bars.save(folder, "UISearchBarSearch", 14, 14, magnifier)
    bars.save(folder, "UISearchBarClose", 14, 14, clear_button)
    bars.save(folder, "UISegmentBarButton", 23, 49, segment_button)
    bars.save(folder, "UISegmentedControlSeparator", 1, 49, segment_divider)
    bars.save(folder, "UISliderBar", 100, 9, slider_bar)
    bars.save(folder, "UISliderButton", 23, 23, slider_knob)
    bars.save(folder, "UISwitchOff", 51, 31, switch_off)
    bars.save(folder, "MapWorld", 60, 30, world_map)
    bars.save(folder, "TwitterTemplate2_Separator", 1, 44, tweet_separator)


if __name__ == "__main__":
    main()
