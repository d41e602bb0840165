#include "bitmap.h"

#include <cmath>
#include <cstring>

TBitmap::TBitmap(int width, int height, double pixelRatio)
{
  if (width > 0 && height > 0 && pixelRatio > 0) {
    image_ = QImage(static_cast<int>(std::ceil(width * pixelRatio)),
                    static_cast<int>(std::ceil(height * pixelRatio)), QImage::Format_RGB32);
    if (!image_.isNull()) {
      image_.setDevicePixelRatio(pixelRatio);
      image_.fill(Qt::white);
    }
  }
}

void TBitmap::Restore(const QImage& pixels, const std::optional<QRect>& area)
{
  canvas_.Pen = TPen{};
  canvas_.Brush = TBrush{};
  canvas_.Font = TFont{};
  canvas_.ResetDrawn();
  Changed.reset();
  const bool reusable = image_.size() == pixels.size() && image_.format() == pixels.format() &&
                        image_.devicePixelRatio() == pixels.devicePixelRatio() &&
                        image_.isDetached() && image_.bytesPerLine() == pixels.bytesPerLine();
  if (reusable) {
    QRect rows = image_.rect();
    if (area && area->isEmpty()) return;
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
    if (rows.isEmpty()) return;
    const qsizetype stride = image_.bytesPerLine();
    const qsizetype offset = rows.top() * stride + rows.left() * 4;
    uchar* to = image_.bits() + offset;
    const uchar* from = pixels.constBits() + offset;
    const auto length = static_cast<std::size_t>(rows.width()) * 4;
    for (int y = 0; y < rows.height(); ++y, to += stride, from += stride)
      std::memcpy(to, from, length);
    return;
  }
  // Shared with whoever shows it, or of another size: draw on new memory.
  canvas_.Release();
  image_ = pixels.copy();
}
