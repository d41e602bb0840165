// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QFontMetrics>
#include <QPoint>
#include <QVarLengthArray>
#include <QRect>

#include "bitmap.h"
#include "line.h"
#include "system.h"

void TBrush::SetColor(TColor color)
{
  color_ = color;
  if (style_ == TBrushStyle::Clear) style_ = TBrushStyle::Solid;
}

void TBrush::SetStyle(TBrushStyle style)
{
  style_ = style;
  if (style == TBrushStyle::Clear) color_ = clWhite;
}

namespace {

TBrush NoFill()
{
  TBrush brush;
  brush.SetStyle(TBrushStyle::Clear);
  return brush;
}

}  // namespace

TCanvas::TCanvas(QImage* image) : image_(image) {}

TCanvas::TCanvas(const QSize& size, double pixelRatio)
    : image_(nullptr), measuredSize_(size), measuredRatio_(pixelRatio), measuring_(true)
{
}

QPainter* TCanvas::Painter()
{
  if (!painter_) {
    if (image_ == nullptr || image_->isNull()) return nullptr;
    painter_.emplace();
    if (!painter_->begin(image_)) {
      painter_.reset();
      return nullptr;
    }
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // Clipped to the whole image, which clips nothing, Qt writes one-pixel outlines
    // straight into the pixels; unclipped, it sends each pixel through its span blending.
    if (ImageRatio() == 1.0) painter_->setClipRect(image_->rect());
    painterPen_.reset();
    painterBrush_.reset();
    painterText_.reset();
    painterFont_ = false;
    target_.reset();  // beginning may have given the image memory of its own
  }
  return &*painter_;
}

void TCanvas::Release()
{
  painter_.reset();
  target_.reset();
}

double TCanvas::PixelRatio() const
{
  return ImageRatio();
}

double TCanvas::ImageRatio() const
{
  if (measuring_) return measuredRatio_;
  return image_ != nullptr ? image_->devicePixelRatio() : 1.0;
}

QRect TCanvas::LogicalRect() const
{
  if (measuring_) return {QPoint(0, 0), measuredSize_};
  if (image_ == nullptr) return {};
  return QRect(QPoint(0, 0), image_->deviceIndependentSize().toSize());
}

TCanvas::TSpan TCanvas::DeviceSpan(int logical) const
{
  const double ratio = ImageRatio();
  return {static_cast<int>(std::lround(logical * ratio)),
          static_cast<int>(std::lround((logical + 1) * ratio))};
}

void TCanvas::ApplyPen(QPainter& painter) const
{
  if (!PenDraws()) {
    painter.setPen(Qt::NoPen);
    return;
  }
  // A one-pixel pen is cosmetic at one device pixel per pixel: Qt then steps lines pixel
  // by pixel like the platform does. On a denser screen every pen scales with the picture.
  const bool cosmetic = Pen.Width == 1 && ImageRatio() == 1.0;
  painter.setPen(QPen(ToQColor(Pen.Color), cosmetic ? 0 : Pen.Width, Qt::SolidLine, Qt::SquareCap,
                      Qt::MiterJoin));
}

void TCanvas::UsePen()
{
  if (painterPen_ == Pen) return;
  ApplyPen(*painter_);
  painterPen_ = Pen;
  painterText_.reset();
}

void TCanvas::UseBrush(const TBrush& brush)
{
  if (painterBrush_ == brush) return;
  ApplyBrush(*painter_, brush);
  painterBrush_ = brush;
}

void TCanvas::ApplyBrush(QPainter& painter, const TBrush& brush)
{
  switch (brush.Style()) {
  case TBrushStyle::Solid: painter.setBrush(QBrush(ToQColor(brush.Color()))); break;
  case TBrushStyle::Clear: painter.setBrush(Qt::NoBrush); break;
  case TBrushStyle::ForwardDiagonal:
    painter.setBrush(QBrush(ToQColor(brush.Color()), Qt::FDiagPattern));
    break;
  }
}

void TCanvas::GrowDrawn(const QRect& box)
{
  if (box.isEmpty()) return;
  // Scaled, Qt's outlines may reach half a pixel beyond the box.
  const int margin = ImageRatio() == 1.0 ? 0 : 1;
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

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
  if (x2 <= x1 || y2 <= y1) return;
  const bool pen = PenDraws();
  QPainter* painter = Painter();
  if (painter == nullptr) {
    if (measuring_)
      GrowDrawn(pen ? QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1))
                : QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
    return;
  }
  UsePen();
  UseBrush(Brush);
  if (Brush.Style() == TBrushStyle::ForwardDiagonal) {
    // The hatch is laid on whole pixels, so that on a denser screen its lines keep one
    // width instead of the uneven steps of a scaled pattern.
    HatchRectangle(pen ? QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1))
                       : QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)),
                   ToRgb(Brush.Color()));
    painter->setBrush(Qt::NoBrush);
    painterBrush_.reset();
    if (!pen) {
      GrowDrawn(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
      return;
    }
  }
  // Qt's rectangle of width w covers w pixels when filled and w + 1 when outlined.
  painter->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  GrowDrawn(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
  if (x2 <= x1 || y2 <= y1) return;
  if (measuring_) {
    GrowDrawn(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    return;
  }
  if (reuseEllipses_ && CopyEllipse(x1, y1, x2, y2)) return;
  QPainter* painter = Painter();
  if (painter == nullptr) return;
  // On a denser screen, written into the pixels as Qt would draw it.
  const TTarget& target = Target();
  const TBrushStyle brush = Brush.Style();
  if (target.Raster && target.Ratio > 1.0 && PenDraws() && brush != TBrushStyle::ForwardDiagonal &&
      ellipse_.Draw(
          *target.Raster, QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), target.Ratio, Pen.Width,
          ToRgb(Pen.Color),
          brush == TBrushStyle::Solid ? std::optional(ToRgb(Brush.Color())) : std::nullopt)) {
    GrowDrawn(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    return;
  }
  UsePen();
  UseBrush(Brush);
  painter->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  GrowDrawn(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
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

bool TCanvas::CopyEllipse(int x1, int y1, int x2, int y2)
{
  // A hatch's lines keep their place on the image, not on the ellipse: drawn every time.
  if (x2 <= x1 || y2 <= y1 || Brush.Style() == TBrushStyle::ForwardDiagonal ||
      Painter() == nullptr || !Target().Raster)
    return false;
  // Checked pixel for pixel where the device position of each pixel is exact, on
  // screens with a ratio in eighths; other ratios draw every ellipse.
  const double ratio = ImageRatio();
  if (ratio * 8 != std::floor(ratio * 8)) return false;
  const QPointF device(x1 * ratio, y1 * ratio);
  const QPointF corner(std::floor(device.x()), std::floor(device.y()));
  const QSize box(x2 - x1, y2 - y1);
  const QPointF phase = device - corner;
  const auto same = [&](const TEllipseStamp& stamp) {
    return stamp.Box == box && stamp.Pen.Color == Pen.Color && stamp.Pen.Width == Pen.Width &&
           stamp.Pen.Style == Pen.Style && stamp.BrushStyle == Brush.Style() &&
           stamp.BrushColor == Brush.Color() && stamp.Ratio == ratio && stamp.Phase == phase;
  };
  auto stamp = std::find_if(stamps_.begin(), stamps_.end(), same);
  if (stamp == stamps_.end()) {
    // A few kinds are drawn over and over, at no more than 64 places within a pixel.
    constexpr std::size_t MaxStamps = 64;
    if (stamps_.size() >= MaxStamps) return false;
    const int margin = static_cast<int>(std::ceil(ratio)) * (Pen.Width + 1) + 2;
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
      ApplyPen(painter);
      ApplyBrush(painter, Brush);
      painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    }
    for (int row = 0; row < pixels.height() && !pixels.isNull(); ++row) {
      const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
      for (int column = 0; column < pixels.width(); ++column)
        if (const int alpha = qAlpha(line[column]); alpha != 0 && alpha != 255) {
          pixels = QImage();
          break;
        }
    }
    stamp = stamps_.insert(stamps_.end(), {box, Pen, Brush.Style(), Brush.Color(), ratio, phase,
                                           pixels, QPoint(margin, margin), Runs(pixels)});
  }
  if (stamp->Pixels.isNull()) return false;

  const QImage& pixels = stamp->Pixels;
  const int left = static_cast<int>(corner.x()) - stamp->Origin.x();
  const int top = static_cast<int>(corner.y()) - stamp->Origin.y();
  const TRaster& raster = *Target().Raster;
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
  GrowDrawn(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
  return true;
}

void TCanvas::MoveTo(int x, int y)
{
  penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
  const TPoint from = penPos_;
  penPos_ = {x, y};
  if (!PenDraws()) return;
  const int half = Pen.Width / 2;
  const QRect box = QRect(QPoint(std::min(from.X, x), std::min(from.Y, y)),
                          QPoint(std::max(from.X, x), std::max(from.Y, y)))
                        .adjusted(-half, -half, half, half);
  if (measuring_) {
    if (Pen.Width == 1)
      GrowDrawn(box.left(), box.top(), box.right(), box.bottom());
    else
      GrowDrawn(box);
    return;
  }
  QPainter* painter = Painter();
  if (painter == nullptr) return;
  if (Pen.Width == 1) {
    // A curve is thousands of short lines: stepping them here costs a fraction of
    // handing each one to the painter.
    PlotLine(from, penPos_, ToRgb(Pen.Color));
    return;
  }
  UsePen();
  painter->drawLine(from.X, from.Y, x, y);
  GrowDrawn(box);
}

std::vector<int> TCanvas::BlockStarts(int devicePixels) const
{
  // DeviceSpan's roundings, each block's start the one before's end.
  std::vector<int> starts;
  const double ratio = ImageRatio();
  if (!(ratio > 0) || devicePixels <= 0) return starts;
  for (int logical = 0;; ++logical) {
    const int start = std::min(DeviceSpan(logical).Begin, devicePixels);
    starts.push_back(start);
    if (start == devicePixels) break;
  }
  return starts;
}

const TCanvas::TTarget& TCanvas::Target()
{
  if (!target_) {
    target_ = TTarget{TRaster::Of(*image_), ImageRatio(), {}, {}};
    if (target_->Raster) {
      target_->Columns = BlockStarts(target_->Raster->Width());
      target_->Rows = BlockStarts(target_->Raster->Height());
    }
  }
  return *target_;
}

void TCanvas::FillPixel(int x, int y, QRgb color)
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
  const TSpan columns = DeviceSpan(x);
  const TSpan rows = DeviceSpan(y);
  const QRect device =
      QRect(QPoint(columns.Begin, rows.Begin), QPoint(columns.End - 1, rows.End - 1))
          .intersected(image_->rect());
  if (device.isEmpty()) return;
  FillDevicePixels(device, color);
}

void TCanvas::FillDevicePixels(const QRect& device, QRgb color)
{
  const double ratio = ImageRatio();
  Painter()->fillRect(QRectF(QRectF(device).topLeft() / ratio, QRectF(device).size() / ratio),
                      QColor::fromRgb(color));
}

void TCanvas::HatchRectangle(const QRect& area, QRgb color)
{
  // Forward-diagonal lines, eight pixels apart: a pixel is on a line when x - y is a
  // multiple of 8.
  const QRect clipped = area.intersected(LogicalRect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    int x = clipped.left() + (((y - clipped.left()) % 8) + 8) % 8;
    for (; x <= clipped.right(); x += 8) FillPixel(x, y, color);
  }
}

void TCanvas::PlotLine(TPoint from, TPoint to, QRgb color)
{
  const TTarget& target = Target();
  if (target.Raster && target.Ratio == 1.0) {
    DrawLine(*target.Raster, from, to, color);
  } else {
    TPointWalker walker(from, to, [this, color](int x, int y) { FillPixel(x, y, color); });
    WalkLine(from, to, walker);
  }
  GrowDrawn(std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(from.X, to.X),
        std::max(from.Y, to.Y));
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
  QPainter* painter = Painter();
  if (painter != nullptr) {
    // Written into the pixels where the rasteriser follows Qt's rules for it.
    const TTarget& target = Target();
    const TRaster* raster = target.Raster && target.Ratio == 1.0 ? &*target.Raster : nullptr;
    // The fill at any ratio; the outline by a one-pixel pen at a ratio of 1, or by one
    // wider than a device pixel above it.
    const bool filled = target.Raster && Brush.Style() == TBrushStyle::Solid &&
                        fill_.Fill(*target.Raster, points, ToRgb(Brush.Color()), target.Ratio);
    const bool outlined =
        PenDraws() && (filled || Brush.Style() == TBrushStyle::Clear) &&
        (raster != nullptr ? Pen.Width == 1 && OutlinePolygon(*raster, points, ToRgb(Pen.Color))
                           : target.Raster && target.Ratio > 1.0 &&
                                 stroke_.Stroke(*target.Raster, points, target.Ratio, Pen.Width,
                                                ToRgb(Pen.Color)));
    if (!filled || (PenDraws() && !outlined)) {
      // On the stack: a frame's polygon has at most 20 corners.
      QVarLengthArray<QPoint, 32> polygon;
      for (const TPoint& p : points) polygon.append(QPoint(p.X, p.Y));
      UsePen();
      // Filled here, Qt draws only the outline.
      UseBrush(filled ? NoFill() : Brush);
      painter->drawPolygon(polygon.constData(), static_cast<int>(polygon.size()), Qt::OddEvenFill);
    }
  } else if (!measuring_) {
    return;
  }
  GrowDrawn(QRect(QPoint(left, top), QPoint(right, bottom)));
}

const QFont& TCanvas::CurrentFont()
{
  if (!metrics_ || Font.Name != fontName_ || Font.PixelHeight != fontHeight_) {
    fontName_ = Font.Name;
    fontHeight_ = Font.PixelHeight;
    font_ = QFont(fontName_);
    font_.setPixelSize(fontHeight_);
    font_.setHintingPreference(PictureTextHinting());
    metrics_.emplace(font_);
    texts_.clear();
    painterText_.reset();
    painterFont_ = false;
  }
  return font_;
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
  QPainter* painter = Painter();
  if (painter == nullptr && !measuring_) return;
  const TLaidOutText& laidOut = LayOut(text);
  if (painter == nullptr) {
    GrowDrawn(laidOut.Box.translated(x, y));
    return;
  }
  if (Brush.Style() != TBrushStyle::Clear)
    painter->fillRect(QRect(x, y, laidOut.Advance, metrics_->height()), ToQColor(Brush.Color()));
  if (painterText_ != Font.Color) {
    if (!painterFont_) painter->setFont(font_);
    painterFont_ = true;
    painter->setPen(ToQColor(Font.Color));
    painterPen_.reset();
    painterText_ = Font.Color;
  }
  painter->drawStaticText(QPoint(x, y), laidOut.Prepared);
  GrowDrawn(laidOut.Box.translated(x, y));
}

const TCanvas::TLaidOutText& TCanvas::LayOut(const QString& text)
{
  const QFont& font = CurrentFont();
  const auto known = std::find_if(texts_.begin(), texts_.end(),
                                  [&text](const TLaidOutText& entry) { return entry.Text == text; });
  if (known != texts_.end()) return *known;
  TLaidOutText laidOut{text, QStaticText(text), {}, metrics_->horizontalAdvance(text)};
  laidOut.Prepared.setTextFormat(Qt::PlainText);
  laidOut.Prepared.prepare(QTransform(), font);
  // Glyphs may reach past their advance (italics, overhangs): the box holds both.
  laidOut.Box = QRect(0, 0, laidOut.Advance, metrics_->height())
                    .united(metrics_->boundingRect(text).translated(0, metrics_->ascent()));
  return texts_.emplace_back(std::move(laidOut));
}

QRect TCanvas::DeviceRect(const QRect& area) const
{
  const double ratio = ImageRatio();
  return QRect(QPoint(static_cast<int>(std::floor(area.left() * ratio)),
                      static_cast<int>(std::floor(area.top() * ratio))),
               QPoint(static_cast<int>(std::ceil((area.right() + 1) * ratio)) - 1,
                      static_cast<int>(std::ceil((area.bottom() + 1) * ratio)) - 1))
      .intersected(image_->rect());
}

void TCanvas::CopyArea(const QImage& source, const QRect& area)
{
  if (area.isEmpty() || Painter() == nullptr || source.isNull()) return;
  const QRect device = DeviceRect(area).intersected(source.rect());
  if (device.isEmpty()) return;
  const std::optional<TRaster>& raster = Target().Raster;
  if (source.format() != QImage::Format_RGB32 || !raster) {
    // Another layout of the pixels: Qt converts them.
    const double ratio = ImageRatio();
    QPainter* painter = Painter();
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QRectF(QRectF(device).topLeft() / ratio, QRectF(device).size() / ratio),
                       source, QRectF(device));
    painter->restore();
    GrowDrawn(area);
    return;
  }
  for (int row = device.top(); row <= device.bottom(); ++row) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(row)) + device.left();
    std::copy_n(from, device.width(), raster->Row(row) + device.left());
  }
  GrowDrawn(area);
}

void TCanvas::FillArea(const QRect& area, TColor color)
{
  if (area.isEmpty() || Painter() == nullptr) return;
  const QRect device = DeviceRect(area);
  if (device.isEmpty()) return;
  const QRgb pixel = ToRgb(color);
  const std::optional<TRaster>& raster = Target().Raster;
  if (raster && pixel == (pixel & 0xFFu) * 0x01010101u) {
    // One byte four times (white): set as bytes, which the C library does in its widest
    // stores; Qt's fill in the browser writes a word at a time.
    for (int y = device.top(); y <= device.bottom(); ++y)
      std::memset(raster->Row(y) + device.left(), static_cast<int>(pixel & 0xFFu),
                  static_cast<std::size_t>(device.width()) * sizeof(QRgb));
  } else if (raster) {
    // Filled through an image over those pixels: Qt's fill writes the widest words the
    // processor has.
    QImage pixels(reinterpret_cast<uchar*>(raster->Row(device.top()) + device.left()),
                  device.width(), device.height(), raster->Stride() * 4, QImage::Format_RGB32);
    pixels.fill(pixel);
  } else {
    FillDevicePixels(device, pixel);
  }
  GrowDrawn(area);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
  QPainter* painter = Painter();
  if (painter == nullptr || bitmap.Empty()) return;
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  painter->drawImage(QPoint(x, y), bitmap.Image());
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  GrowDrawn(QRect(QPoint(x, y), bitmap.Image().size()));
}
