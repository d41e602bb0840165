// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster_backend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <QPainter>
#include <QTransform>

#include "device_pixels.h"
#include "line.h"
#include "outline.h"

const TRasterBackend::TTarget& TRasterBackend::LookUpTarget()
{
  target_ = TTarget{TRaster::Of(*image_), image_->devicePixelRatio(), {}, {}};
  if (target_->Raster) {
    target_->Columns = BlockStarts(target_->Raster->Width(), target_->Ratio);
    target_->Rows = BlockStarts(target_->Raster->Height(), target_->Ratio);
  }
  return *target_;
}

void TRasterBackend::FillPixel(int x, int y, QRgb color)
{
  // One pixel of the picture is a block of device pixels on a denser screen.
  const TTarget& target = Target();
  if (target.Raster) {
    // Left of or above the picture, or past the image, a block holds no device pixel.
    const auto column = static_cast<std::size_t>(static_cast<unsigned>(x));
    const auto row = static_cast<std::size_t>(static_cast<unsigned>(y));
    if (column + 1 >= target.Columns.size() || row + 1 >= target.Rows.size()) return;
    const int left = target.Columns[column];
    const int width = target.Columns[column + 1] - left;
    for (int device = target.Rows[row]; device < target.Rows[row + 1]; ++device)
      std::fill_n(target.Raster->Row(device) + left, width, color);
    return;
  }
  const TDeviceSpan columns = DeviceSpan(x, target.Ratio);
  const TDeviceSpan rows = DeviceSpan(y, target.Ratio);
  const QRect device =
      QRect(QPoint(columns.Begin, rows.Begin), QPoint(columns.End - 1, rows.End - 1))
          .intersected(image_->rect());
  if (device.isEmpty()) return;
  painter_.FillDevicePixels(device, color);
}

void TRasterBackend::Line(TPoint from, TPoint to, QRgb color)
{
  const TTarget& target = Target();
  if (target.Raster && target.Ratio == 1.0) {
    DrawLine(*target.Raster, from, to, color);
    return;
  }
  TPointWalker walker(from, to, [this, color](int x, int y) { FillPixel(x, y, color); });
  WalkLine(from, to, walker);
}

void TRasterBackend::Hatch(const QRect& area, QRgb color)
{
  const QRect clipped =
      area.intersected(QRect(QPoint(0, 0), image_->deviceIndependentSize().toSize()));
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    int x = clipped.left() + (((y - clipped.left()) % 8) + 8) % 8;
    for (; x <= clipped.right(); x += 8) FillPixel(x, y, color);
  }
}

bool TRasterBackend::Ellipse(const QRect& box, const TPen& pen, const TBrush& brush, bool reuse)
{
  if (reuse && CopyEllipse(box, pen, brush)) return true;
  const TTarget& target = Target();
  return pen.Draws() &&
         ellipse_.Draw(Raster(), box.adjusted(0, 0, -1, -1), target.Ratio, pen.Width,
                       ToRgb(pen.Color),
                       brush.Style() == TBrushStyle::Solid ? std::optional(ToRgb(brush.Color()))
                                                           : std::nullopt);
}

namespace {

// Where each row of a stamp's drawn pixels begins and ends, where they lie side by side
// in every row; none otherwise.
std::vector<std::pair<int, int>> Runs(const QImage& stamp)
{
  std::vector<std::pair<int, int>> runs;
  for (int row = 0; row < stamp.height(); ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(stamp.constScanLine(row));
    const auto drawn = [](QRgb pixel) { return qAlpha(pixel) != 0; };
    const QRgb* first = std::find_if(line, line + stamp.width(), drawn);
    const QRgb* end = std::find_if_not(first, line + stamp.width(), drawn);
    if (std::any_of(end, line + stamp.width(), drawn)) return {};
    runs.emplace_back(static_cast<int>(first - line), static_cast<int>(end - line));
  }
  return runs;
}

}  // namespace

bool TRasterBackend::CopyEllipse(const QRect& box, const TPen& pen, const TBrush& brush)
{
  const TTarget& target = Target();
  // Checked pixel for pixel where the device position of each pixel is exact, on
  // screens with a ratio in eighths; other ratios draw every ellipse.
  const double ratio = target.Ratio;
  if (ratio * 8 != std::floor(ratio * 8)) return false;
  const QPointF device(box.left() * ratio, box.top() * ratio);
  const QPointF corner(std::floor(device.x()), std::floor(device.y()));
  const QPointF phase = device - corner;
  const auto same = [&](const TEllipseStamp& stamp) {
    return stamp.Box == box.size() && stamp.Pen.Color == pen.Color &&
           stamp.Pen.Width == pen.Width && stamp.Pen.Style == pen.Style &&
           stamp.BrushStyle == brush.Style() && stamp.BrushColor == brush.Color() &&
           stamp.Ratio == ratio && stamp.Phase == phase;
  };
  auto stamp = std::find_if(stamps_.begin(), stamps_.end(), same);
  if (stamp == stamps_.end()) {
    // A few kinds are drawn over and over, at no more than 64 places within a pixel.
    constexpr std::size_t MaxStamps = 64;
    if (stamps_.size() >= MaxStamps) return false;
    const int margin = static_cast<int>(std::ceil(ratio)) * (pen.Width + 1) + 2;
    const QSize size(static_cast<int>(std::ceil(box.width() * ratio)) + 2 * margin,
                     static_cast<int>(std::ceil(box.height() * ratio)) + 2 * margin);
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    {
      // The same box, pen and brush, moved by whole device pixels only.
      QPainter painter(&pixels);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setTransform(
          QTransform(ratio, 0, 0, ratio, margin - corner.x(), margin - corner.y()));
      TPainterBackend::ApplyPen(painter, pen, ratio);
      TPainterBackend::ApplyBrush(painter, brush);
      painter.drawEllipse(box.adjusted(0, 0, -1, -1));
    }
    for (int row = 0; row < pixels.height() && !pixels.isNull(); ++row) {
      const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
      for (int column = 0; column < pixels.width(); ++column)
        if (const int alpha = qAlpha(line[column]); alpha != 0 && alpha != 255) {
          pixels = QImage();
          break;
        }
    }
    stamp = stamps_.insert(stamps_.end(), {box.size(), pen, brush.Style(), brush.Color(), ratio,
                                           phase, pixels, QPoint(margin, margin), Runs(pixels)});
  }
  if (stamp->Pixels.isNull()) return false;

  const QImage& pixels = stamp->Pixels;
  const int left = static_cast<int>(corner.x()) - stamp->Origin.x();
  const int top = static_cast<int>(corner.y()) - stamp->Origin.y();
  const TRaster& raster = Raster();
  const int rowBegin = std::max(0, -top);
  const int rowEnd = std::min(pixels.height(), raster.Height() - top);
  const int columnBegin = std::max(0, -left);
  const int columnEnd = std::min(pixels.width(), raster.Width() - left);
  for (int row = rowBegin; row < rowEnd; ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
    QRgb* out = raster.Row(top + row) + left;
    if (!stamp->Runs.empty()) {
      // A filled ellipse's row is one run: copied whole, without a look at each pixel.
      const auto [first, end] = stamp->Runs[static_cast<std::size_t>(row)];
      const int from = std::max(first, columnBegin);
      const int to = std::min(end, columnEnd);
      if (from < to) std::copy(line + from, line + to, out + from);
      continue;
    }
    for (int column = columnBegin; column < columnEnd; ++column)
      if (qAlpha(line[column]) != 0) out[column] = line[column];
  }
  return true;
}

bool TRasterBackend::FillPolygon(std::span<const TPoint> points, QRgb color)
{
  return fill_.Fill(Raster(), points, color, Target().Ratio);
}

bool TRasterBackend::OutlinePolygon(std::span<const TPoint> points, const TPen& pen)
{
  // A one-pixel pen at a ratio of 1 is Qt's cosmetic stroker; above it, every pen is
  // wider than a device pixel.
  const double ratio = Target().Ratio;
  if (ratio == 1.0) return ::OutlinePolygon(Raster(), points, ToRgb(pen.Color));
  return stroke_.Stroke(Raster(), points, ratio, pen.Width, ToRgb(pen.Color));
}

bool TRasterBackend::CopyDevicePixels(const QImage& source, const QRect& device)
{
  if (source.format() != QImage::Format_RGB32) return false;
  const TRaster& raster = Raster();
  for (int row = device.top(); row <= device.bottom(); ++row) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(row)) + device.left();
    std::copy_n(from, device.width(), raster.Row(row) + device.left());
  }
  return true;
}

void TRasterBackend::FillDevicePixels(const QRect& device, QRgb color)
{
  const TRaster& raster = Raster();
  if (color == (color & 0xFFu) * 0x01010101u) {
    // One byte four times (white): set as bytes, which the C library does in its widest
    // stores; Qt's fill in the browser writes a word at a time.
    for (int y = device.top(); y <= device.bottom(); ++y)
      std::memset(raster.Row(y) + device.left(), static_cast<int>(color & 0xFFu),
                  static_cast<std::size_t>(device.width()) * sizeof(QRgb));
  } else {
    // Filled through an image over those pixels: Qt's fill writes the widest words the
    // processor has.
    QImage pixels(reinterpret_cast<uchar*>(raster.Row(device.top()) + device.left()),
                  device.width(), device.height(), raster.Stride() * 4, QImage::Format_RGB32);
    pixels.fill(color);
  }
}
