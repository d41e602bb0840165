#include "bitmap.h"

TBitmap::TBitmap(int width, int height)
{
  if (width > 0 && height > 0) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    if (!image_.isNull()) image_.fill(Qt::white);
  }
}
