#!/usr/bin/env bash
# Draws the contact buttons' pictograms ("Picto…", 32 points, black on
# clear: the button tints them) and the quick links' service pictures
# ("QuickLinks….png", 60 points, a white glyph on a coloured tile) into
# Resources/Images, with their double-resolution copies, from the icon font's
# generic shapes: neutral pictures, no service's own mark. Needs ImageMagick.
#
#     tools/generate-link-images.sh [output folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../Resources/Images}"
font=/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf

glyph() { printf "\\u$1"; }

# name, code point: the shape alone, tinted by whoever draws it.
picto() {
    for scale in 1 2; do
        local side=$((32 * scale)) suffix=""
        [ "$scale" = 2 ] && suffix="@2x"
        convert -background none -fill black -font "$font" -pointsize $((28 * scale)) -gravity center \
            label:"$(glyph "$2")" -trim +repage -resize "$((26 * scale))x$((26 * scale))" \
            -gravity center -extent "${side}x${side}" "PNG32:$out/$1$suffix.png"
    done
}

# name, code point, colour: a rounded tile of the colour with the white shape.
tile() {
    for scale in 1 2; do
        local side=$((60 * scale)) suffix=""
        [ "$scale" = 2 ] && suffix="@2x"
        convert -size "${side}x${side}" xc:none -fill "$3" \
            -draw "roundrectangle 0,0,$((side - 1)),$((side - 1)),$((12 * scale)),$((12 * scale))" \
            \( -background none -fill white -font "$font" -pointsize $((40 * scale)) -gravity center \
               label:"$(glyph "$2")" -trim +repage -resize "$((32 * scale))x$((32 * scale))" \) \
            -gravity center -composite "PNG32:$out/${1%.png}$suffix.png"
    done
}

picto PictoPhone f095
picto PictoMail f0e0
picto PictoWeb f0ac
picto PictoTwitter f075
picto PictoFacebook f164

# A speech bubble, a thumb, a camera, a pin, a plus and a briefcase stand for
# the services; the tiles take the palette's colours in turn.
tile QuickLinksMail.png f0e0 '#7f8c8d'
tile QuickLinksWeb.png f0ac '#2980b9'
tile QuickLinksFacebook.png f164 '#34495e'
tile QuickLinksTwitter.png f075 '#16a085'
tile QuickLinksInstagram.png f030 '#8e44ad'
tile QuickLinksPinterest.png f08d '#c0392b'
tile QuickLinksGooglePlus.png f067 '#d35400'
tile QuickLinksLinkedIn.png f0b1 '#27ae60'
