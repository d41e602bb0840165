# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that read the program's window from screenshots (ImageMagick).
# Each takes a picture of the window, 1006 x 560 at the default scale.
#   fill_left PICTURE      the left edge of the polygon's fill
#   ground_width PICTURE   how wide the blue of the ground line (and curve) reaches
#   curve_pixels PICTURE   how many pixels of curve lie above the ground
#   differing_pixels A B   how many pixels differ between two pictures

fill_left() {
  convert "$1" -crop 1006x415+0+0 +repage -fill black +opaque 'rgb(255,255,192)' \
    -format '%@' info: 2>/dev/null | sed 's/.*+\([0-9]*\)+[0-9]*$/\1/'
}

ground_width() {
  convert "$1" -fill black +opaque 'rgb(0,0,255)' -format '%@' info: 2>/dev/null | cut -dx -f1
}

curve_pixels() {
  convert "$1" -crop 1006x415+0+0 +repage -fill black +opaque 'rgb(0,0,255)' \
    -fill white -opaque 'rgb(0,0,255)' -format '%[fx:round(mean*w*h)]' info:
}

differing_pixels() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}
