// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <algorithm>
#include <cmath>

#include <QPoint>

#include "device_pixels.h"

TCanvas::TCanvas(QImage* image) : image_(image), painter_(image), raster_(image, painter_) {}

TCanvas::TCanvas(const QSize& size, double pixelRatio)
    : image_(nullptr),
      measuredSize_(size),
      measuredRatio_(pixelRatio),
      measuring_(true),
      painter_(nullptr),
      raster_(nullptr, painter_)
{
}

bool TCanvas::BeginPainter()
{
  if (!painter_.Begin()) return false;
  // Beginning may have given the image memory of its own: its words are looked up again.
  raster_.Forget();
  return true;
}

void TCanvas::Release()
{
  painter_.End();
  raster_.Forget();
}

double TCanvas::PixelRatio() const
{
  if (measuring_) return measuredRatio_;
  return painter_.Ratio();
}

QRect TCanvas::LogicalRect() const
{
  if (measuring_) return {QPoint(0, 0), measuredSize_};
  if (image_ == nullptr) return {};
  return QRect(QPoint(0, 0), image_->deviceIndependentSize().toSize());
}

void TCanvas::GrowDrawn(const QRect& box)
{
  if (box.isEmpty()) return;
  // Scaled, Qt's outlines may reach half a pixel beyond the box.
  const int margin = PixelRatio() == 1.0 ? 0 : 1;
  GrowDrawn(box.left() - margin, box.top() - margin, box.right() + margin, box.bottom() + margin);
}

QRect TCanvas::Drawn() const
{
  if ((image_ == nullptr && !measuring_) || drawnLeft_ > drawnRight_ || drawnTop_ > drawnBottom_)
    return {};
  return QRect(QPoint(drawnLeft_, drawnTop_), QPoint(drawnRight_, drawnBottom_))
      .intersected(LogicalRect());
}

void TCanvas::ResetDrawn()
{
  drawnLeft_ = drawnTop_ = INT_MAX;
  drawnRight_ = drawnBottom_ = INT_MIN;
}

// Each primitive draws where there is an image to draw on, then grows the changed box by
// the pixels it may touch: a measuring canvas, which has none, keeps only the box.

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
  if (x2 <= x1 || y2 <= y1) return;
  const bool pen = Pen.Draws();
  const QRect box = pen ? QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1))
                        : QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2));
  if (Begin()) {
    // Qt's rectangle of width w covers w pixels when filled and w + 1 when outlined.
    const QRect qtBox(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    if (Brush.Style() == TBrushStyle::ForwardDiagonal &&
        DrawnByRaster(TPrimitive::HatchedRectangle)) {
      raster_.Hatch(box, ToRgb(Brush.Color()));
      if (pen) painter_.Rectangle(qtBox, Pen, TBrush::Clear());
    } else {
      painter_.Rectangle(qtBox, Pen, Brush);
    }
  }
  const int reach = pen ? PenReach() : 0;
  GrowDrawn(box.adjusted(-reach, -reach, reach, reach));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
  if (x2 <= x1 || y2 <= y1) return;
  const QRect box(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
  if (Begin() &&
      (!DrawnByRaster(TPrimitive::Ellipse) || !raster_.Ellipse(box, Pen, Brush, reuseEllipses_)))
    painter_.Ellipse(box.adjusted(0, 0, -1, -1), Pen, Brush);
  const int reach = Pen.Draws() ? PenReach() : 0;
  GrowDrawn(box.adjusted(-reach, -reach, reach, reach));
}

void TCanvas::MoveTo(int x, int y)
{
  penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
  const TPoint from = penPos_;
  penPos_ = {x, y};
  if (!Pen.Draws()) return;
  const QRect box = QRect(QPoint(std::min(from.X, x), std::min(from.Y, y)),
                          QPoint(std::max(from.X, x), std::max(from.Y, y)));
  if (Pen.Width == 1) {
    // A curve is thousands of short lines: stepping them ourselves costs a fraction of
    // handing each one to the painter, and their box is exact.
    if (Begin() && DrawnByRaster(TPrimitive::ThinLine))
      raster_.Line(from, penPos_, ToRgb(Pen.Color));
    GrowDrawn(box.left(), box.top(), box.right(), box.bottom());
    return;
  }
  if (Begin()) painter_.Line(from, penPos_, Pen);
  const int reach = PenReach();
  GrowDrawn(box.adjusted(-reach, -reach, reach, reach));
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
  if (points.empty()) return;
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;
  int bottom = INT_MIN;
  for (const TPoint& p : points) {
    left = std::min(left, p.X);
    top = std::min(top, p.Y);
    right = std::max(right, p.X);
    bottom = std::max(bottom, p.Y);
  }
  if (Begin()) {
    const bool filled =
        DrawnByRaster(TPrimitive::PolygonFill) && raster_.FillPolygon(points, ToRgb(Brush.Color()));
    // Qt fills and outlines in one call: the outline is ours only after our fill or
    // where there is none.
    const bool outlined = Pen.Draws() && (filled || Brush.Style() == TBrushStyle::Clear) &&
                          DrawnByRaster(TPrimitive::PolygonOutline) &&
                          raster_.OutlinePolygon(points, Pen);
    if (!filled || (Pen.Draws() && !outlined))
      painter_.Polygon(points, Pen, filled ? TBrush::Clear() : Brush);
  }
  const int reach = Pen.Draws() ? MitreReach() : 0;
  GrowDrawn(QRect(QPoint(left - reach, top - reach), QPoint(right + reach, bottom + reach)));
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
  const QRect box = Begin() ? painter_.Text(x, y, text, Font, Brush) : painter_.TextBox(text, Font);
  GrowDrawn(box.translated(x, y));
}

void TCanvas::CopyArea(const QImage& source, const QRect& area)
{
  if (area.isEmpty() || source.isNull()) return;
  if (Begin()) {
    const QRect device = DeviceRect(area, PixelRatio(), image_->rect()).intersected(source.rect());
    if (!device.isEmpty() &&
        (!DrawnByRaster(TPrimitive::AreaCopy) || !raster_.CopyDevicePixels(source, device)))
      painter_.CopyDevicePixels(source, device);
  }
  GrowDrawn(area);
}

void TCanvas::FillArea(const QRect& area, TColor color)
{
  if (area.isEmpty()) return;
  if (Begin()) {
    const QRect device = DeviceRect(area, PixelRatio(), image_->rect());
    if (!device.isEmpty()) {
      if (DrawnByRaster(TPrimitive::AreaFill))
        raster_.FillDevicePixels(device, ToRgb(color));
      else
        painter_.FillDevicePixels(device, ToRgb(color));
    }
  }
  GrowDrawn(area);
}

void TCanvas::Draw(int x, int y, const QImage& image)
{
  if (image.isNull()) return;
  if (Begin()) painter_.CopyImage(x, y, image);
  // The box is in pixels of the picture, which an image of a denser screen holds fewer of
  // than it has device pixels.
  GrowDrawn(QRect(QPoint(x, y), image.deviceIndependentSize().toSize()));
}
