// SPDX-License-Identifier: GPL-3.0-or-later
//
// Bresenham's line, both ends included: the pixels Qt's cosmetic pen plots for a line
// at one device pixel per pixel, and what a curve of thousands of short segments is
// made of, so it is stepped here rather than handed to the painter segment by segment,
// and inline, since a call per segment shows in a tick's count.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "raster.h"

/// Bresenham's line from one end to the other, both included. The walker plots where it
/// stands and steps one pixel along x or y toward the line's end when told:
/// Plot(), StepX(), StepY(). The longer axis is stepped every pixel, the other where the
/// error says so.
template <typename Walker>
void WalkLine(TPoint from, TPoint to, Walker& walker)
{
  const int dx = std::abs(to.X - from.X);
  const int dy = -std::abs(to.Y - from.Y);
  int error = dx + dy;
  if (dx >= -dy) {
    for (int left = dx;; --left) {
      walker.Plot();
      if (left == 0) break;
      const int doubled = 2 * error;
      error += dy;
      walker.StepX();
      if (doubled <= dx) {
        error += dx;
        walker.StepY();
      }
    }
  } else {
    for (int left = -dy;; --left) {
      walker.Plot();
      if (left == 0) break;
      const int doubled = 2 * error;
      if (doubled >= dy) {
        error += dy;
        walker.StepX();
      }
      error += dx;
      walker.StepY();
    }
  }
}

/// Walks a line by its pixels' coordinates, handing each to plot(x, y).
template <typename PlotAt>
class TPointWalker {
public:
  TPointWalker(TPoint from, TPoint to, PlotAt plot)
      : x_(from.X),
        y_(from.Y),
        dx_(from.X < to.X ? 1 : -1),
        dy_(from.Y < to.Y ? 1 : -1),
        plot_(plot)
  {
  }
  void Plot() { plot_(x_, y_); }
  void StepX() { x_ += dx_; }
  void StepY() { y_ += dy_; }

private:
  int x_;
  int y_;
  int dx_;
  int dy_;
  PlotAt plot_;
};

// Walks a line by the address of its pixels: most lines lie inside the picture, and
// none of their pixels then needs a check of its own.
class TPixelWalker {
public:
  TPixelWalker(const TRaster& raster, TPoint from, TPoint to, QRgb color)
      : pixel_(raster.Row(from.Y) + from.X),
        dx_(from.X < to.X ? 1 : -1),
        dy_(from.Y < to.Y ? raster.Stride() : -raster.Stride()),
        color_(color)
  {
  }
  void Plot() { *pixel_ = color_; }
  void StepX() { pixel_ += dx_; }
  void StepY() { pixel_ += dy_; }

private:
  QRgb* pixel_;
  qsizetype dx_;
  qsizetype dy_;
  QRgb color_;
};

/// Bresenham's one-pixel line in device pixels, both ends included, in one colour; the
/// pixels outside the raster are left out.
inline void DrawLine(const TRaster& raster, TPoint from, TPoint to, QRgb color)
{
  if (raster.Contains(std::min(from.X, to.X), std::min(from.Y, to.Y)) &&
      raster.Contains(std::max(from.X, to.X), std::max(from.Y, to.Y))) {
    TPixelWalker walker(raster, from, to, color);
    WalkLine(from, to, walker);
    return;
  }
  TPointWalker walker(from, to, [&raster, color](int x, int y) {
    if (raster.Contains(x, y)) raster.Row(y)[x] = color;
  });
  WalkLine(from, to, walker);
}
