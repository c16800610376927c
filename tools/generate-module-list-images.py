#!/usr/bin/env python3
"""Draws the module list's pictures into Resources/Images.

- the add-module tiles' icons "Feature<Kind>.png": the kinds' menu pictograms
  of generate-module-icons.py, in dark grey on transparent pixels (the tiles
  tint them white), 96 pixels square;
- "FeatureMenu.png", the menu row's icon, and "ButtonPlus.png", the plus of the
  "Add module" row;
- the six menu-style pictures "MenuTabBar.png" ... "MenuSideBarAnimated.png",
  100 x 150 points at two pixels per point: a schematic phone screen showing
  the style.

Neutral shapes only. Standard library only.

    tools/generate-module-list-images.py [output folder]
"""
import importlib.util
import os
import sys

_here = os.path.dirname(os.path.abspath(__file__))


def _load(name, file):
    loader = importlib.util.spec_from_file_location(name, os.path.join(_here, file))
    module = importlib.util.module_from_spec(loader)
    loader.loader.exec_module(module)
    return module


icons = _load("module_icons", "generate-module-icons.py")
bars = icons.bars
bars.SAMPLES = 2
disc, ring, line, rounded_rect, frame = bars.disc, bars.ring, bars.line, bars.rounded_rect, bars.frame
polygon, union, minus = bars.polygon, bars.union, bars.minus

# Picture of each catalogue row: the kind whose pictogram it shows.
TILES = {
    "Feature500px": "Module500px", "FeatureBrowser": "ModuleBrowser", "FeatureContactFull": "ModuleContactFull",
    "FeatureDailymotion": "ModuleDailymotion", "FeatureFlickr": "ModuleFlickr", "FeatureInfos": "ModuleInfos",
    "FeatureITunes": "ModuleITunes", "FeatureMapLocation": "ModuleMapLocation", "FeaturePodcasts": "ModulePodcasts",
    "FeatureRSS": "ModuleNewsRSS", "FeatureFavorites": "ModuleFavorites", "FeatureShareRate": "ModuleShareRate",
    "FeatureSoundCloud": "ModuleSoundCloud", "FeatureStore": "ModuleStore", "FeatureStoreAccount": "ModuleStoreAccount",
    "FeatureTwitter": "ModuleTwitter", "FeatureVimeo": "ModuleVimeo", "FeatureWeather": "ModuleWeather",
    "FeatureWordPress": "ModuleWordpress", "FeatureYouTube": "ModuleYouTube", "FeatureMenu": "ModuleMenu",
}

INK = (0.2, 0.2, 0.2, 1.0)


def plus():
    return union(ring(32, 32, 26, 4), line(32, 18, 32, 46, 6), line(18, 32, 46, 32, 6))


def layers(*pairs):
    """The topmost (shape, colour) that covers the point."""
    def colour_at(x, y):
        for shape, colour in reversed(pairs):
            if shape(x, y):
                return colour
        return None
    return colour_at


def rgb(r, g, b, a=1.0):
    return (r / 255, g / 255, b / 255, a)


SCREEN = rgb(250, 250, 250)
EDGE = rgb(190, 194, 200)
BLUE = rgb(41, 128, 185)
DARK = rgb(52, 58, 66)
GREY = rgb(205, 209, 214)
PALE = rgb(232, 235, 238)
WHITE = rgb(255, 255, 255)

# The screen inside the picture, and the navigation bar at its top.
X0, Y0, X1, Y1 = 8, 6, 92, 144


def box(x, y, w, h, r=0):
    return rounded_rect(x, y, w, h, r) if r else (lambda px, py: x <= px < x + w and y <= py < y + h)


def phone(*content, bar=True):
    base = [(box(2, 0, 96, 150, 10), EDGE), (box(X0, Y0, X1 - X0, Y1 - Y0, 3), SCREEN)]
    if bar:
        base.append((box(X0, Y0, X1 - X0, 14), BLUE))
    return layers(*base, *content)


def text_lines(x, y, w, count, step=10, colour=GREY):
    return [(box(x, y + i * step, w - (i % 3) * 10, 4, 2), colour) for i in range(count)]


def tab_bar():
    items = [(box(X0, Y1 - 18, X1 - X0, 18), DARK)]
    items += [(disc(X0 + 11 + i * 21, Y1 - 9, 4), WHITE if i == 0 else GREY) for i in range(4)]
    return phone(*text_lines(16, 30, 66, 8), *items)


def buttons():
    tiles = [(box(16 + (i % 2) * 36, 30 + (i // 2) * 34, 30, 28, 5), BLUE if i % 3 == 0 else DARK) for i in range(6)]
    marks = [(disc(31 + (i % 2) * 36, 44 + (i // 2) * 34, 5), WHITE) for i in range(6)]
    return phone(*tiles, *marks)


def menu_list():
    rows = []
    for i in range(7):
        y = 28 + i * 16
        rows += [(box(X0, y + 14, X1 - X0, 1), GREY), (disc(20, y + 7, 5), BLUE), (box(30, y + 5, 44 - (i % 3) * 8, 4, 2), DARK)]
    return phone(*rows)


def side_bar(animated=False):
    panel = [(box(X0, Y0, 56, Y1 - Y0), DARK)]
    panel += [(box(16, 30 + i * 14, 34 - (i % 2) * 8, 4, 2), GREY if i else WHITE) for i in range(7)]
    if animated:
        card = [(box(60, 30, 40, 96, 4), EDGE), (box(62, 32, 30, 92, 3), SCREEN), (box(62, 32, 30, 10), BLUE)]
        card += text_lines(66, 50, 24, 6, 9)
    else:
        card = [(box(64, Y0, X1 - 64, Y1 - Y0), SCREEN), (box(64, Y0, X1 - 64, 14), BLUE), (box(63, Y0, 1, Y1 - Y0), GREY)]
        card += text_lines(68, 30, 22, 8)
    return layers((box(2, 0, 96, 150, 10), EDGE), (box(X0, Y0, X1 - X0, Y1 - Y0, 3), SCREEN), *panel, *card)


def frosted():
    veil = [(box(X0, Y0, X1 - X0, Y1 - Y0), rgb(120, 130, 142))]
    veil += [(box(30, 40 + i * 16, 40 - (i % 2) * 10, 5, 2), WHITE) for i in range(6)]
    return phone(*text_lines(16, 30, 66, 8), *veil, bar=False)


MENUS = {
    "MenuTabBar": tab_bar, "MenuButtons": buttons, "MenuList": menu_list, "MenuSideBar": side_bar,
    "MenuFrosted": frosted, "MenuSideBarAnimated": lambda: side_bar(True),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "Resources", "Images")
    for name, kind in TILES.items():
        rows = bars.render(64, 64, 1.5, bars.glyph(icons.ICONS[kind](), INK))
        bars.write_png(os.path.join(folder, f"{name}.png"), 96, 96, rows)
    rows = bars.render(64, 64, 1.5, bars.glyph(plus(), rgb(41, 128, 185)))
    bars.write_png(os.path.join(folder, "ButtonPlus.png"), 96, 96, rows)
    for name, draw in MENUS.items():
        rows = bars.render(100, 150, 1, draw())
        bars.write_png(os.path.join(folder, f"{name}.png"), 100, 150, rows)


if __name__ == "__main__":
    main()
