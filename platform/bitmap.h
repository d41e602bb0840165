#pragma once

#include <QImage>

#include "canvas.h"

/// An off-screen image, created all white, with a canvas to draw on. An image that
/// cannot be created is empty: drawing on it does nothing.
class TBitmap {
public:
  TBitmap(int width, int height);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  [[nodiscard]] int Width() const { return image_.width(); }
  [[nodiscard]] int Height() const { return image_.height(); }
  [[nodiscard]] bool Empty() const { return image_.isNull(); }
  [[nodiscard]] const QImage& Image() const { return image_; }
  TCanvas& Canvas() { return canvas_; }

private:
  QImage image_;
  TCanvas canvas_{&image_};
};
