#!/usr/bin/env python3
"""Writes the cell templates into Resources/CellTemplates and their placeholder
pictures into Resources/Images.

A cell template lays out one row (320 points wide, "CellHeight" high) or one
grid tile (160 x 160) of the lists and grids: coloured boxes, veils, pictures,
labels and background bands, each with the content-item key it shows. Only
styles without a row class of their own have one (a template would hide the
class). The placeholders are grey pictures shown until a row's picture is in.

    tools/generate-cell-templates.py [resources folder]
"""
import importlib.util
import os
import plistlib
import sys

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("bar_images", os.path.join(_here, "generate-bar-images.py"))
bars = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bars)

TITLE = "DataManagerItemTitle"
SUBTITLE = "DataManagerItemSubTitle"
DESCRIPTION = "DataManagerItemDescription"
DATE = "DataManagerItemPubDate"
IMAGE = "DataManagerItemImage"

# Autoresizing flags: the views of a row built at 320 follow a wider list.
LEFT_MARGIN, WIDTH, RIGHT_MARGIN, TOP_MARGIN, HEIGHT, BOTTOM_MARGIN = 1, 2, 4, 8, 16, 32


def frame(left, top, width, height, mask=None):
    item = {"Left": left, "Top": top, "Width": width, "Height": height}
    if mask is not None:
        item["AutoresizingMask"] = mask
    return item


def label(key, rect, size, color="000000", bold=False, alignment=0, filters=None, font=None):
    item = {"Type": "Label", "DataKey": key, "FontSize": size, "TextColor": color, **rect}
    if bold:
        item["FontBold"] = True
    if alignment:
        item["Alignment"] = alignment
    if filters:
        item["Filters"] = filters
    if font:
        item["FontName"] = font
    return item


def picture(key, rect, placeholder, method=None, content=None, mode=3):
    item = {"Type": "OVImageView", "DataKey": key, "ImageMode": mode, "Placeholder": placeholder, **rect}
    if method:
        item["Source"] = {"Method": method, "Content": content or key}
    return item


def box(key, rect, color):
    return {"Type": "FrameBox", "DataKey": key, "Color": color, **rect}


def veil(key, rect, white, alpha):
    return {"Type": "Overlay", "DataKey": key, "IndexWhite": white, "IndexAlpha": alpha, **rect}


def bands(color="FFFFFF", separator="E0E0E4"):
    """A white row with a one-point separator along its last line."""
    return {"Type": "Background", "DataKey": "Background",
            "Items": [{"Color": separator}, {"Color": color, "OffsetBottom": -1}]}


NEWS_PICTURE = "DefaultImagePictureCell.png"
MEDIA_PICTURE = "DefaultImageMediaCell.png"
PLACE_PICTURE = "DefaultImagePlaceCell.png"
PROFILE_PICTURE = "DefaultImageProfileCell.png"

# Feed pictures: the item's own picture address, then its enclosure, then the
# first picture of its description.
FROM_HTML = ("ImagesInHTMLString", DESCRIPTION)


def side_picture_row(height, placeholder, source, lines):
    """A picture square at the left, text lines beside it."""
    side = height - 20
    return {"CellHeight": height, "Items": [
        bands(),
        picture(IMAGE, frame(10, 10, side, side), placeholder, *source),
        *lines(side + 20),
    ]}


TEMPLATES = {
    "TableCellNews_1": side_picture_row(80, NEWS_PICTURE, FROM_HTML, lambda x: [
        label(TITLE, frame(x, 8, 310 - x, 20, WIDTH), 15, bold=True),
        label(DESCRIPTION, frame(x, 30, 310 - x, 18, WIDTH), 12, "555555", filters=["RemoveHTMLString256"]),
        label(DATE, frame(x, 54, 310 - x, 16, WIDTH), 11, "8E8E93"),
    ]),
    "TableCellNews_2": {"CellHeight": 76, "Items": [
        bands(),
        label(TITLE, frame(12, 6, 296, 20, WIDTH), 15, bold=True),
        label(DATE, frame(12, 26, 296, 16, WIDTH), 11, "8E8E93", filters=["FormatDateTwitter"]),
        label(DESCRIPTION, frame(12, 44, 296, 26, WIDTH), 12, "555555", filters=["RemoveHTMLString256"]),
    ]},
    "TableCellNews_4": {"CellHeight": 180, "Items": [
        bands("EEEEF0"),
        picture(IMAGE, frame(0, 0, 320, 136, WIDTH), NEWS_PICTURE, *FROM_HTML),
        box("Caption", frame(0, 136, 320, 43, WIDTH), "D1D1D6"),
        label(TITLE, frame(10, 139, 300, 20, WIDTH), 15, bold=True),
        label(DATE, frame(10, 159, 300, 17, WIDTH), 11, "3A3A3C"),
    ]},
    "TableCellVideo_1": {"CellHeight": 80, "Items": [
        bands(),
        picture(IMAGE, frame(10, 10, 80, 60), MEDIA_PICTURE, "KeyContent", "DataManagerItemThumbnail"),
        label(TITLE, frame(100, 8, 210, 20, WIDTH), 14, bold=True),
        label(DESCRIPTION, frame(100, 28, 210, 18, WIDTH), 12, "555555", filters=["RemoveHTMLString256"]),
        label(DATE, frame(100, 52, 210, 16, WIDTH), 11, "8E8E93", filters=["FormatDateTwitter"]),
    ]},
    "TableCellVideo_2": {"CellHeight": 200, "Items": [
        bands("1C1C1E"),
        picture(IMAGE, frame(0, 0, 320, 156, WIDTH), MEDIA_PICTURE, "KeyContent", "DataManagerItemThumbnail"),
        box("Caption", frame(0, 156, 320, 43, WIDTH), "2C2C2E"),
        label(TITLE, frame(10, 159, 300, 20, WIDTH), 15, "FFFFFF", bold=True),
        label(DATE, frame(10, 179, 300, 17, WIDTH), 11, "AEAEB2", filters=["FormatDateTwitter"]),
    ]},
    "TableCellVideo_3": {"CellHeight": 220, "Items": [
        bands(),
        picture(IMAGE, frame(10, 10, 300, 160, WIDTH), MEDIA_PICTURE, "KeyContent", "DataManagerItemThumbnail"),
        label(TITLE, frame(10, 174, 300, 20, WIDTH), 15, bold=True),
        label(DATE, frame(10, 196, 300, 17, WIDTH), 11, "8E8E93", filters=["FormatDateTwitter"]),
    ]},
    "TableCellPOIList_1": side_picture_row(70, PLACE_PICTURE, (), lambda x: [
        label(TITLE, frame(x, 8, 310 - x, 20, WIDTH), 15, bold=True),
        label("DataManagerItemAddress1", frame(x, 28, 310 - x, 17, WIDTH), 12, "555555"),
        label("DataManagerItemCity", frame(x, 45, 310 - x, 17, WIDTH), 12, "8E8E93"),
    ]),
    "TableCellCatalogCategory_1": {"CellHeight": 160, "Items": [
        bands("F2F2F7"),
        picture(IMAGE, frame(0, 0, 320, 118, WIDTH), NEWS_PICTURE, "KeyContentLocal"),
        box("Caption", frame(0, 118, 320, 41, WIDTH), "C7C7CC"),
        label(TITLE, frame(10, 120, 300, 20, WIDTH), 15, bold=True),
        label(SUBTITLE, frame(10, 139, 300, 17, WIDTH), 12, "3A3A3C"),
    ]},
    "TableCellCatalogCategory_2": side_picture_row(60, NEWS_PICTURE, ("KeyContentLocal",), lambda x: [
        label(TITLE, frame(x, 10, 310 - x, 20, WIDTH), 15, bold=True),
        label(SUBTITLE, frame(x, 30, 310 - x, 18, WIDTH), 12, "555555"),
    ]),
    "TableCellCatalogCategory_3": {"CellHeight": 44, "Items": [
        bands(),
        label(TITLE, frame(15, 0, 290, 43, WIDTH), 16),
    ]},
    "TableCellCatalogRecord_1": side_picture_row(70, NEWS_PICTURE, ("KeyContentLocal",), lambda x: [
        label(TITLE, frame(x, 10, 310 - x, 20, WIDTH), 15, bold=True),
        label(SUBTITLE, frame(x, 30, 310 - x, 18, WIDTH), 12, "555555"),
    ]),
    "TableCellWeather_1": {"CellHeight": 60, "Items": [
        bands(),
        label("Date", frame(15, 0, 130, 59, WIDTH), 16),
        label("Picto", frame(150, 0, 50, 59, LEFT_MARGIN), 28, alignment=1, font="Weather Icons"),
        label("HighTemperature", frame(205, 0, 50, 59, LEFT_MARGIN), 16, bold=True, alignment=2),
        label("LowTemperature", frame(260, 0, 45, 59, LEFT_MARGIN), 16, "8E8E93", alignment=2),
    ]},
    "TableCellAccount_1": {"CellHeight": 50, "Items": [
        bands(),
        picture(IMAGE, frame(12, 10, 30, 30), None, "KeyContentBuiltIn", mode=2),
        label(TITLE, frame(54, 0, 250, 49, WIDTH), 16),
    ]},
    # Tweets: the author's picture address, name and screen name, the text and its age.
    "iOSTableCellTwitter": {"CellHeight": 76, "Items": [
        bands(),
        picture(IMAGE, frame(10, 10, 48, 48), PROFILE_PICTURE),
        label("name", frame(68, 6, 120, 18, WIDTH), 14, bold=True),
        label("screen_name", frame(190, 6, 70, 18, LEFT_MARGIN), 12, "8E8E93"),
        label(DATE, frame(262, 6, 48, 18, LEFT_MARGIN), 11, "8E8E93", alignment=2, filters=["FormatDateTwitter"]),
        label(TITLE, frame(68, 26, 242, 18, WIDTH), 13, filters=["RemoveHTMLString256"]),
    ]},
}


def grid_tile(caption_top, caption_height):
    """A picture over the whole tile with a dark veil carrying the title."""
    return {"Items": [
        box("Ground", frame(0, 0, 160, 160, WIDTH | HEIGHT), "F2F2F7"),
        picture(IMAGE, frame(0, 0, 160, 160, WIDTH | HEIGHT), NEWS_PICTURE, "KeyContentLocalCatalog"),
        veil("Caption", frame(0, caption_top, 160, caption_height, WIDTH | TOP_MARGIN | BOTTOM_MARGIN), 0, 150),
        label(TITLE, frame(8, caption_top, 144, caption_height, WIDTH | TOP_MARGIN | BOTTOM_MARGIN), 14, "FFFFFF", bold=True),
    ]}


TEMPLATES.update({
    "GridCellCatalogCategory_1": grid_tile(118, 42),
    "GridCellCatalogCategory_2": grid_tile(59, 42),
    "GridCellCatalogCategory_3": grid_tile(0, 42),
    "GridCellCatalogRecord_1": {"Items": [
        box("Ground", frame(0, 0, 160, 160, WIDTH | HEIGHT), "FFFFFF"),
        picture(IMAGE, frame(8, 8, 144, 108, WIDTH | HEIGHT), NEWS_PICTURE, "KeyContentLocalCatalog"),
        label(TITLE, frame(8, 118, 144, 18, WIDTH | TOP_MARGIN), 13, bold=True, alignment=1),
        label(SUBTITLE, frame(8, 136, 144, 16, WIDTH | TOP_MARGIN), 11, "8E8E93", alignment=1),
    ]},
})


# --- placeholders: a grey square with a lighter sign, 80 x 80 points.

GROUND = (0.90, 0.90, 0.92, 1.0)
SIGN = (0.72, 0.72, 0.76, 1.0)


def placeholder(sign):
    def colour_at(x, y):
        return SIGN if sign(x, y) else GROUND
    return colour_at


SIGNS = {
    "DefaultImagePictureCell": bars.union(bars.polygon((12, 62), (32, 34), (44, 50), (52, 42), (68, 62)), bars.disc(56, 24, 7)),
    "DefaultImageMediaCell": bars.union(bars.ring(40, 40, 22, 4), bars.polygon((34, 28), (54, 40), (34, 52))),
    "DefaultImagePlaceCell": bars.minus(bars.union(bars.disc(40, 32, 16), bars.polygon((27, 41), (53, 41), (40, 66))),
                                        bars.disc(40, 32, 6)),
    "DefaultImageProfileCell": bars.union(bars.disc(40, 30, 13), bars.minus(bars.disc(40, 80, 28), bars.disc(40, 30, 17))),
}


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "Resources")
    templates = os.path.join(resources, "CellTemplates")
    images = os.path.join(resources, "Images")
    os.makedirs(templates, exist_ok=True)
    os.makedirs(images, exist_ok=True)
    for style, root in TEMPLATES.items():
        name = style if style.startswith("iOS") else "iOS" + style
        # A picture without a placeholder shows nothing until it is in.
        for item in root["Items"]:
            if item.get("Placeholder", "") is None:
                del item["Placeholder"]
        with open(os.path.join(templates, name + ".xml"), "wb") as f:
            plistlib.dump(root, f, fmt=plistlib.FMT_XML)
    for name, sign in SIGNS.items():
        bars.save(images, name, 80, 80, placeholder(sign))


if __name__ == "__main__":
    main()
