#!/bin/sh
# Draws the Store tab's pictures into Resources/Images (or the folder given):
# the four tool bar pictures (a tag or a box with a plus or a minus sign) and
# the two cloud pictures telling whether the project's online store is set up.
set -e
out="${1:-$(dirname "$0")/../Resources/Images}"
mkdir -p "$out"

sign() { # $1 file, $2 shape drawing, $3 colour of the sign, $4 plus|minus
    if [ "$4" = plus ]; then
        bar="rectangle 41,29 47,55 rectangle 31,39 57,45"
    else
        bar="rectangle 31,39 57,45"
    fi
    convert -size 64x64 xc:none -fill '#5b6270' -stroke none -draw "$2" \
        -fill "$3" -draw "circle 44,42 44,60" -fill white -draw "$bar" "$1"
}

tag="roundrectangle 4,8 40,36 6,6 polygon 40,8 54,22 40,36"
box="roundrectangle 6,12 46,50 5,5 rectangle 6,12 46,20"
sign "$out/NewCategory.png" "$tag" '#2e9e5b' plus
sign "$out/DeleteCategory.png" "$tag" '#d0433d' minus
sign "$out/NewRecord.png" "$box" '#2e9e5b' plus
sign "$out/DeleteRecord.png" "$box" '#d0433d' minus

cloud() { # $1 file, $2 colour, $3 mark drawing
    convert -size 256x256 xc:none -fill "$2" -stroke none \
        -draw "circle 96,140 96,92 circle 150,118 150,58 circle 196,150 196,112 roundrectangle 50,140 230,196 28,28" \
        -fill none -stroke white -strokewidth 18 -draw "$3" "$1"
}
cloud "$out/ParseConnected_256.png" '#2f7fd6' "polyline 100,150 126,176 172,122"
cloud "$out/ParseNotConnected_256.png" '#9aa1ab' "line 108,122 164,178 line 164,122 108,178"
