#include "bitmap.h"

#include <cstring>

TBitmap::TBitmap(int width, int height)
{
  if (width > 0 && height > 0) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    if (!image_.isNull()) image_.fill(Qt::white);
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
                        image_.isDetached() && image_.bytesPerLine() == pixels.bytesPerLine();
  if (reusable) {
    const QRect rows = area ? area->intersected(image_.rect()) : image_.rect();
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
