// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster.h"

#include <algorithm>
#include <limits>
#include <utility>

bool TRaster::Holds(QImage::Format format)
{
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

std::optional<TRaster> TRaster::Of(QImage& image)
{
  if (image.isNull() || !Holds(image.format())) return std::nullopt;
  // bits() detaches a shared image: the words written are this image's alone.
  return TRaster(reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4, image.width(),
                 image.height());
}
