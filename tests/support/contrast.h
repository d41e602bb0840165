// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include "contrast_ratio.h"

/// How well a text stands out in region of image: the contrast between the region's
/// most frequent colour, taken as what lies behind the text, and the pixel that differs
/// from it most, the text's own colour where a stroke covers whole pixels.
[[nodiscard]] double TextContrast(const QImage& image, const QRect& region);
