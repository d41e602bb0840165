// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitmap.h"

#include <cmath>

namespace {

qsizetype memoryLimit = qsizetype{512} * 1024 * 1024;

// An image of that many device pixels, or a null one where it would take more memory
// than the limit allows or the system can give.
QImage NewImage(double width, double height)
{
  if (!(width >= 1 && height >= 1) || width * height * 4 > static_cast<double>(memoryLimit))
    return {};
  return QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
}

}  // namespace

void TBitmap::SetMemoryLimit(qsizetype bytes)
{
  memoryLimit = bytes;
}

qsizetype TBitmap::MemoryLimit()
{
  return memoryLimit;
}

TBitmap::TBitmap(int width, int height, double pixelRatio)
{
  if (width > 0 && height > 0 && pixelRatio > 0) {
    image_ = NewImage(std::ceil(width * pixelRatio), std::ceil(height * pixelRatio));
    if (!image_.isNull()) {
      image_.setDevicePixelRatio(pixelRatio);
      image_.fill(Qt::white);
    }
  }
}
