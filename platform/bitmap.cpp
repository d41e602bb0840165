// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitmap.h"

#include <cmath>
#include <cstring>

#include <QPainter>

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

bool TBitmap::Restore(const QImage& pixels, const std::optional<QRect>& area)
{
  canvas_.Pen = TPen{};
  canvas_.Brush = TBrush{};
  canvas_.Font = TFont{};
  canvas_.ResetDrawn();
  const bool reusable = image_.size() == pixels.size() && image_.format() == pixels.format() &&
                        image_.devicePixelRatio() == pixels.devicePixelRatio() &&
                        image_.isDetached() && image_.bytesPerLine() == pixels.bytesPerLine();
  if (reusable) {
    QRect rows = image_.rect();
    if (area && area->isEmpty()) return true;
    if (area) {
      // Device pixels of the area, with one to spare where Qt's scaled outlines reach.
      const double ratio = image_.devicePixelRatio();
      const int margin = ratio == 1.0 ? 0 : 1;
      const QRect device(QPoint(static_cast<int>(std::floor(area->left() * ratio)) - margin,
                                static_cast<int>(std::floor(area->top() * ratio)) - margin),
                         QPoint(static_cast<int>(std::ceil((area->right() + 1) * ratio)) + margin,
                                static_cast<int>(std::ceil((area->bottom() + 1) * ratio)) + margin));
      rows = device.intersected(image_.rect());
    }
    if (rows.isEmpty()) return true;
    const qsizetype stride = image_.bytesPerLine();
    const qsizetype offset = rows.top() * stride + rows.left() * 4;
    uchar* to = image_.bits() + offset;
    const uchar* from = pixels.constBits() + offset;
    const auto length = static_cast<std::size_t>(rows.width()) * 4;
    for (int y = 0; y < rows.height(); ++y, to += stride, from += stride)
      std::memcpy(to, from, length);
    return area.has_value();
  }
  // Shared with whoever shows it, or of another size: draw on new memory.
  canvas_.Release();
  image_ = NewImage(pixels.width(), pixels.height());
  if (image_.isNull() || pixels.isNull()) {
    image_ = QImage();
    return false;
  }
  if (pixels.format() == image_.format() && pixels.bytesPerLine() == image_.bytesPerLine()) {
    std::memcpy(image_.bits(), pixels.constBits(), static_cast<std::size_t>(pixels.sizeInBytes()));
  } else {
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, pixels);
  }
  image_.setDevicePixelRatio(pixels.devicePixelRatio());
  return false;
}
