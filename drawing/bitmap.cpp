// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitmap.h"

#include <climits>
#include <cmath>

#include <QImageReader>

namespace {

// An image of that many device pixels, or a null one where it would take more memory
// than Qt's limit for one image allows or the system can give.
QImage NewImage(double width, double height)
{
  if (!(width >= 1 && height >= 1 && width <= INT_MAX && height <= INT_MAX)) return {};
  const int megabytes = QImageReader::allocationLimit();
  if (megabytes > 0 && width * height * 4 > megabytes * 1048576.0) return {};
  return QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
}

}  // namespace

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
