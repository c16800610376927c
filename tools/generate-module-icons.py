#!/usr/bin/env python3
"""Draws the menu icon of every module kind into every template's images.

One 256-pixel flat pictogram per kind, named after its identifier
("ModuleNewsRSS_256.png"), the large-icon name the menus look up. The menus
tint the icons, so only their shape counts; they are drawn in dark grey on
transparent pixels. Shapes and the PNG writer are those of the bar pictures.
Every shape is laid out on a 64-point square drawn at four pixels per point.
They ship with the templates, so a project's own picture of the same name
still takes their place.

    tools/generate-module-icons.py [output folder]
"""
import importlib.util
import math
import os
import sys

_here = os.path.dirname(os.path.abspath(__file__))
_loader = importlib.util.spec_from_file_location("bar_images", os.path.join(_here, "generate-bar-images.py"))
bars = importlib.util.module_from_spec(_loader)
_loader.loader.exec_module(bars)
bars.SAMPLES = 2  # at 256 pixels two samples a side smooth the edges enough

disc, ring, line, rounded_rect, frame = bars.disc, bars.ring, bars.line, bars.rounded_rect, bars.frame
polygon, union, minus = bars.polygon, bars.union, bars.minus
W = 4.5  # stroke width in points


def rss():
    return union(disc(18, 46, 5), ring(16, 48, 16, W, 270, 90), ring(16, 48, 28, W, 270, 90))


def play():
    return union(frame(8, 14, 48, 36, 8, W), polygon((27, 23), (27, 41), (41, 32)))


def camera():
    body = minus(rounded_rect(8, 20, 48, 32, 6), disc(32, 36, 10))
    return union(body, disc(32, 36, 6), rounded_rect(22, 14, 20, 8, 3))


def note():
    return union(disc(22, 46, 7), disc(44, 42, 7), line(28, 46, 28, 16, W), line(50, 42, 50, 12, W),
                 line(28, 16, 50, 12, W + 2))


def microphone():
    return union(rounded_rect(24, 8, 16, 30, 8), ring(32, 30, 14, W, 0, 180), line(32, 44, 32, 54, W),
                 line(24, 55, 40, 55, W))


def bubble():
    return union(frame(8, 12, 48, 32, 10, W), polygon((18, 42), (16, 54), (28, 42)))


def pin():
    head = minus(disc(32, 26, 16), disc(32, 26, 6))
    return union(head, minus(polygon((18, 33), (46, 33), (32, 56)), disc(32, 26, 6)))


def sun():
    rays = [line(32 + 17 * math.cos(a), 32 + 17 * math.sin(a), 32 + 26 * math.cos(a), 32 + 26 * math.sin(a), W)
            for a in (i * math.pi / 4 for i in range(8))]
    return union(disc(32, 32, 11), *rays)


def envelope():
    return union(frame(8, 16, 48, 34, 4, W), line(10, 19, 32, 36, W), line(54, 19, 32, 36, W))


def phone():
    return union(frame(20, 6, 24, 52, 5, W), disc(32, 50, 2.5))


def info():
    return union(ring(32, 32, 24, W), disc(32, 21, 3.5), line(32, 29, 32, 45, W + 1))


def star():
    points = []
    for i in range(10):
        r = 25 if i % 2 == 0 else 11
        a = -math.pi / 2 + i * math.pi / 5
        points.append((32 + r * math.cos(a), 34 + r * math.sin(a)))
    return polygon(*points)


def heart():
    return union(disc(23, 26, 11), disc(41, 26, 11), polygon((13, 30), (51, 30), (32, 52)))


def chain():
    return union(frame(8, 24, 28, 16, 8, W), frame(28, 24, 28, 16, 8, W))


def globe():
    return union(ring(32, 32, 24, W), line(8, 32, 56, 32, W - 1), line(32, 8, 32, 56, W - 1),
                 ring(32, 32, 12, W - 1, 270, 180), ring(32, 32, 12, W - 1, 90, 180))


def document():
    return union(frame(14, 8, 36, 48, 4, W), line(22, 22, 42, 22, W - 1), line(22, 32, 42, 32, W - 1),
                 line(22, 42, 36, 42, W - 1))


def folder():
    return union(frame(8, 20, 48, 32, 4, W), rounded_rect(8, 14, 20, 10, 3))


def magnifier():
    return union(ring(27, 27, 15, W + 1), line(38, 38, 54, 54, W + 3))


def bag():
    return union(rounded_rect(12, 22, 40, 34, 4), ring(32, 22, 10, W, 180, 180))


def cart():
    return union(line(6, 14, 14, 14, W), line(14, 14, 20, 42, W), polygon((16, 20), (56, 20), (50, 38), (19, 38)),
                 disc(24, 50, 4.5), disc(46, 50, 4.5))


def person():
    return union(disc(32, 22, 11), minus(disc(32, 60, 22), rounded_rect(0, 56, 64, 10, 0)))


def grid():
    return union(*[rounded_rect(10 + 24 * (i % 2), 10 + 24 * (i // 2), 20, 20, 4) for i in range(4)])


def bars_menu():
    return union(line(12, 18, 52, 18, W + 1), line(12, 32, 52, 32, W + 1), line(12, 46, 52, 46, W + 1))


ICONS = {
    "ModuleSplashscreen": phone,
    "ModuleMenu": bars_menu,
    "ModuleNewsRSS": rss,
    "ModuleFavorites": heart,
    "ModuleBrowser": globe,
    "ModuleYouTube": play,
    "ModuleVimeo": play,
    "ModuleDailymotion": play,
    "ModuleFlickr": camera,
    "Module500px": camera,
    "ModuleInstagram": camera,
    "ModulePodcasts": microphone,
    "ModuleSoundCloud": note,
    "ModuleITunes": note,
    "ModuleTwitter": bubble,
    "ModuleFacebook": bubble,
    "ModuleMapLocation": pin,
    "ModulePOIList": pin,
    "ModulePOIMap": pin,
    "ModuleStoreLocation": pin,
    "ModuleWeather": sun,
    "ModuleContactFull": envelope,
    "ModuleMail": envelope,
    "ModuleInfos": info,
    "ModuleShareRate": star,
    "ModuleQuickLinks": chain,
    "ModuleWordpress": document,
    "ModuleWordpressCategory": folder,
    "ModuleWordpressSearch": magnifier,
    "ModuleStore": bag,
    "ModulePrestashop": cart,
    "ModuleCatalog": grid,
    "ModuleCatalogFavorites": heart,
    "ModuleStoreAccount": person,
    "ModulePrestashopAccount": person,
}

INK = (0.2, 0.2, 0.2, 1.0)


def main():
    templates = os.path.join(_here, "..", "Resources", "Templates")
    folders = [sys.argv[1]] if len(sys.argv) > 1 else [
        os.path.join(templates, name, "Contents", "Resources", "Project", "Images")
        for name in sorted(os.listdir(templates)) if name.endswith(".bundle")]
    for identifier, shape in ICONS.items():
        rows = bars.render(64, 64, 4, bars.glyph(shape(), INK))
        for folder in folders:
            bars.write_png(os.path.join(folder, f"{identifier}_256.png"), 256, 256, rows)


if __name__ == "__main__":
    main()
