// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>

#include <QImage>

#include "canvas.h"

/// An off-screen image, created all white, with a canvas to draw on. Its size is in
/// pixels of the picture; on a denser screen (pixelRatio > 1) it holds that many device
/// pixels per pixel. An image that cannot be created is empty: drawing on it does nothing.
/// It is not created where it would take more memory than Qt allows one image
/// (QImageReader::allocationLimit: the program sets it, QT_IMAGEIO_MAXALLOC overrides it),
/// as where the system has no memory for it.
class TBitmap {
public:
  TBitmap() = default;
  TBitmap(int width, int height, double pixelRatio = 1.0);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  [[nodiscard]] int Width() const { return image_.deviceIndependentSize().toSize().width(); }
  [[nodiscard]] int Height() const { return image_.deviceIndependentSize().toSize().height(); }
  [[nodiscard]] bool Empty() const { return image_.isNull(); }
  /// The pixels, once drawing has ended: Qt copies an image that a painter is still
  /// drawing on when it is shared.
  [[nodiscard]] const QImage& Image() const
  {
    assert(!canvas_.Drawing() && "EndDrawing before the pixels are read or shared");
    return image_;
  }
  /// Ends drawing; the canvas starts again with its next operation.
  void EndDrawing() { canvas_.Release(); }
  /// Ends drawing and gives the pixels.
  [[nodiscard]] const QImage& Finished()
  {
    EndDrawing();
    return image_;
  }
  TCanvas& Canvas() { return canvas_; }

private:
  QImage image_;
  TCanvas canvas_{&image_};
};
