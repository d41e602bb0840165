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
    raster_.Pixels = nullptr;  // beginning may have given the image memory of its own
  }
  return &*painter_;
}

void TCanvas::Release()
{
  painter_.reset();
  raster_.Pixels = nullptr;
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

TCanvas::Span TCanvas::DeviceSpan(int logical) const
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
  painter.setPen(QPen(ToQColor(Pen.Color), cosmetic ? 0 : Pen.Width, Qt::SolidLine,
                      Qt::SquareCap, Qt::MiterJoin));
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

void TCanvas::Touch(const QRect& box)
{
  if (box.isEmpty()) return;
  // Scaled, Qt's outlines may reach half a pixel beyond the box.
  const int margin = ImageRatio() == 1.0 ? 0 : 1;
  Touch(box.left() - margin, box.top() - margin, box.right() + margin, box.bottom() + margin);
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
      Touch(pen ? QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1))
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
      Touch(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
      return;
    }
  }
  // Qt's rectangle of width w covers w pixels when filled and w + 1 when outlined.
  painter->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  Touch(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
  if (x2 <= x1 || y2 <= y1) return;
  if (measuring_) {
    Touch(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    return;
  }
  if (reuseEllipses_ && CopyEllipse(x1, y1, x2, y2)) return;
  QPainter* painter = Painter();
  if (painter == nullptr) return;
  UsePen();
  UseBrush(Brush);
  painter->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  Touch(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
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
  if (x2 <= x1 || y2 <= y1 || Painter() == nullptr || !OpaqueWords(image_->format())) return false;
  // Checked pixel for pixel where the device position of each pixel is exact, on
  // screens with a ratio in eighths; other ratios draw every ellipse.
  const double ratio = ImageRatio();
  if (ratio * 8 != std::floor(ratio * 8)) return false;
  const QPointF device(x1 * ratio, y1 * ratio);
  const QPointF corner(std::floor(device.x()), std::floor(device.y()));
  const QSize box(x2 - x1, y2 - y1);
  const QPointF phase = device - corner;
  const auto same = [&](const EllipseStamp& stamp) {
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
    stamp = stamps_.insert(stamps_.end(), {box, Pen, Brush.Style(), Brush.Color(), ratio,
                                           phase, pixels, QPoint(margin, margin), Runs(pixels)});
  }
  if (stamp->Pixels.isNull()) return false;

  const QImage& pixels = stamp->Pixels;
  const int left = static_cast<int>(corner.x()) - stamp->Origin.x();
  const int top = static_cast<int>(corner.y()) - stamp->Origin.y();
  const qsizetype stride = image_->bytesPerLine() / 4;
  QRgb* const target = Pixels();
  const int rowBegin = std::max(0, -top);
  const int rowEnd = std::min(pixels.height(), image_->height() - top);
  const int columnBegin = std::max(0, -left);
  const int columnEnd = std::min(pixels.width(), image_->width() - left);
  for (int row = rowBegin; row < rowEnd; ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
    QRgb* out = target + (top + row) * stride + left;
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
  Touch(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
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
      Touch(box.left(), box.top(), box.right(), box.bottom());
    else
      Touch(box);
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
  Touch(box);
}

const TCanvas::Raster& TCanvas::Layout()
{
  if (raster_.Pixels == nullptr)
    raster_ = {reinterpret_cast<QRgb*>(image_->bits()), image_->bytesPerLine() / 4, image_->width(),
               image_->height(), ImageRatio()};
  return raster_;
}

void TCanvas::FillPixel(int x, int y, QRgb color)
{
  // One pixel of the picture is a block of device pixels on a denser screen.
  const Span columns = DeviceSpan(x);
  const Span rows = DeviceSpan(y);
  const int left = std::max(columns.Begin, 0);
  const int right = std::min(columns.End, image_->width());
  const int top = std::max(rows.Begin, 0);
  const int bottom = std::min(rows.End, image_->height());
  const qsizetype stride = image_->bytesPerLine() / 4;
  QRgb* const pixels = Pixels();
  for (int row = top; row < bottom; ++row)
    for (int column = left; column < right; ++column) pixels[row * stride + column] = color;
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

namespace {

TBrush NoFill()
{
  TBrush brush;
  brush.SetStyle(TBrushStyle::Clear);
  return brush;
}

// Sets every pixel from begin up to end to color: 32 or 16 at a time, which the compiler
// turns into a few wide stores, where a plain loop spends as many instructions on counting.
// A run of sixteen or more ends with the last sixteen, which may overlap the block before.
void FillRun(QRgb* begin, QRgb* end, QRgb color)
{
  if (end - begin < 16) {
    for (; begin < end; ++begin) *begin = color;
    return;
  }
  for (; end - begin > 32; begin += 32)
    for (int i = 0; i < 32; ++i) begin[i] = color;
  if (end - begin > 16) {
    for (int i = 0; i < 16; ++i) begin[i] = color;
  }
  for (int i = 0; i < 16; ++i) end[i - 16] = color;
}

// Bresenham's line from one end to the other, both included: plot(x, y) for each pixel.
template <typename Plot>
void StepLine(TPoint from, TPoint to, Plot plot)
{
  const int dx = std::abs(to.X - from.X);
  const int dy = -std::abs(to.Y - from.Y);
  const int sx = from.X < to.X ? 1 : -1;
  const int sy = from.Y < to.Y ? 1 : -1;
  int error = dx + dy;
  int x = from.X;
  int y = from.Y;
  for (;;) {
    plot(x, y);
    if (x == to.X && y == to.Y) break;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += sx;
    }
    if (doubled <= dx) {
      error += dx;
      y += sy;
    }
  }
}

// The pixels StepLine plots, written straight at their addresses: along the longer axis
// every step moves on by one pixel, along the other only where the error says so.
void WriteLine(QRgb* pixels, qsizetype stride, TPoint from, TPoint to, QRgb color)
{
  const int dx = std::abs(to.X - from.X);
  const int dy = -std::abs(to.Y - from.Y);
  const qsizetype sx = from.X < to.X ? 1 : -1;
  const qsizetype sy = from.Y < to.Y ? stride : -stride;
  QRgb* pixel = pixels + from.Y * stride + from.X;
  int error = dx + dy;
  if (dx >= -dy) {
    for (int left = dx;; --left) {
      *pixel = color;
      if (left == 0) break;
      const int doubled = 2 * error;
      error += dy;
      pixel += sx;
      if (doubled <= dx) {
        error += dx;
        pixel += sy;
      }
    }
  } else {
    for (int left = -dy;; --left) {
      *pixel = color;
      if (left == 0) break;
      const int doubled = 2 * error;
      if (doubled >= dy) {
        error += dy;
        pixel += sx;
      }
      error += dx;
      pixel += sy;
    }
  }
}

// Qt's one-pixel outline of a closed polygon, aliased (its cosmetic stroker), written
// straight into the pixels. Each edge is first cut off a pixel past the picture's sides,
// in floating point, then stepped in 26.6 fixed point along its longer axis, a pixel per
// row or column through the pixels' centres, its crossing kept in 16.16. Where two edges
// meet, a pixel the edge before ended on is left out, a gap between them is filled, and an
// edge turning back along the same axis starts and ends half a pixel further out.
class OutlineWriter {
public:
  OutlineWriter(QRgb* pixels, qsizetype stride, int width, int height, QRgb color)
      : pixels_(pixels), stride_(stride), width_(width), height_(height), color_(color)
  {
  }

  void Draw(std::span<const TPoint> corners)
  {
    // The first edge meets the closing one, whose last pixel is found before.
    const std::size_t last = corners.size() - 1;
    Measure(corners[last] == corners[0] ? corners[last - 1] : corners[last], corners[0]);
    for (std::size_t i = 0; i < last; ++i) Edge(corners[i], corners[i + 1]);
    Edge(corners[last], corners[0]);
  }

private:
  enum Heading : unsigned { None = 0, Down = 1, Up = 2, Right = 4, Left = 8 };
  struct Pixel {
    int X = INT_MIN;  ///< INT_MIN: no pixel to meet
    int Y = INT_MIN;
    bool operator==(const Pixel&) const = default;
  };
  // An edge in its own axes, in 26.6: u along the longer one, from its smaller end.
  struct Axes {
    bool Vertical;
    bool Swapped;
    int U1, V1, U2;
    std::int64_t Step;  ///< v per unit of u, 16.16, cut toward zero
    [[nodiscard]] unsigned Heading() const
    {
      return Vertical ? (Swapped ? Up : Down) : (Swapped ? Left : Right);
    }
    [[nodiscard]] Pixel At(int u, std::int64_t v) const
    {
      const int minor = static_cast<int>(v >> 16);
      return Vertical ? Pixel{minor, u} : Pixel{u, minor};
    }
  };

  // Cuts the edge off a pixel past the picture's sides, left and right first, then top
  // and bottom; true where nothing is left.
  bool Clip(double& x1, double& y1, double& x2, double& y2)
  {
    return CutOff(x1, y1, x2, y2, -1, width_ + 1) || CutOff(y1, x1, y2, x2, -1, height_ + 1);
  }
  // Cuts the edge off where a runs past low and high, moving b along; an end cut off leaves
  // no pixel for the next edge to meet.
  bool CutOff(double& a1, double& b1, double& a2, double& b2, double low, double high)
  {
    if (a1 < low) {
      if (a2 <= low) return Gone();
      b1 += (b2 - b1) / (a2 - a1) * (low - a1);
      a1 = low;
    } else if (a1 > high) {
      if (a2 >= high) return Gone();
      b1 += (b2 - b1) / (a2 - a1) * (high - a1);
      a1 = high;
    }
    if (a2 < low) {
      last_.X = INT_MIN;
      b2 += (b2 - b1) / (a2 - a1) * (low - a2);
      a2 = low;
    } else if (a2 > high) {
      last_.X = INT_MIN;
      b2 += (b2 - b1) / (a2 - a1) * (high - a2);
      a2 = high;
    }
    return false;
  }
  bool Gone()
  {
    last_.X = INT_MIN;
    return true;
  }

  // None where nothing of the edge is left, or it is a single point.
  std::optional<Axes> AxesOf(TPoint a, TPoint b)
  {
    double x1 = a.X;
    double y1 = a.Y;
    double x2 = b.X;
    double y2 = b.Y;
    if (Clip(x1, y1, x2, y2)) return std::nullopt;
    const auto fixed = [](double at) { return static_cast<int>(at * 64.0); };
    const int ax = fixed(x1);
    const int ay = fixed(y1);
    const int bx = fixed(x2);
    const int by = fixed(y2);
    const bool vertical = std::abs(bx - ax) < std::abs(by - ay);
    if (!vertical && ax == bx) return std::nullopt;
    int u1 = vertical ? ay : ax;
    int v1 = vertical ? ax : ay;
    int u2 = vertical ? by : bx;
    int v2 = vertical ? bx : by;
    const bool swapped = u1 > u2;
    if (swapped) {
      std::swap(u1, u2);
      std::swap(v1, v2);
    }
    return Axes{vertical, swapped, u1, v1, u2, std::int64_t{v2 - v1} * 65536 / (u2 - u1)};
  }

  // Where an edge drawn alone would end, and its heading: what the next edge meets.
  void Measure(TPoint a, TPoint b)
  {
    last_ = {};
    const std::optional<Axes> axes = AxesOf(a, b);
    if (!axes) return;
    const int u = (axes->U1 + 32) >> 6;
    const int end = (axes->U2 + 32) >> 6;
    if (u == end) return;
    const std::int64_t toCentre = u * 64 + (axes->Step > 0 ? 32 : 0) - axes->U1;
    const std::int64_t v = std::int64_t{axes->V1} * 1024 + ((toCentre * axes->Step) >> 6);
    last_ = axes->Swapped ? axes->At(u, v) : axes->At(end - 1, v + (end - u - 1) * axes->Step);
    heading_ = axes->Heading();
    axisAligned_ = std::abs(axes->Step) < (1 << 14);
  }

  void Edge(TPoint a, TPoint b)
  {
    const std::optional<Axes> axes = AxesOf(a, b);
    if (!axes) return;
    const std::int64_t step = axes->Step;
    const unsigned heading = axes->Heading();
    // The caps reach half a pixel past the edge's ends.
    int from = axes->U1;
    int to = axes->U2;
    std::int64_t v = std::int64_t{axes->V1} * 1024;
    const bool turnsBack = (heading_ ^ (axes->Vertical ? Down | Up : Right | Left)) == heading;
    const bool capBegin = turnsBack && !axes->Swapped;
    if (capBegin) {
      from -= 32;
      v -= step >> 1;
    }
    if (turnsBack && axes->Swapped) to += 32;
    int u = (from + 32) >> 6;
    int end = (to + 32) >> 6;
    // Rounded away from the pixel the edge before ended on: back to it.
    if (capBegin && (axes->Vertical ? last_.Y : last_.X) == u + 1) ++u;
    if (u == end) return;

    v += (std::int64_t{u * 64 + (step > 0 ? 32 : 0) - from} * step) >> 6;
    // The pixels at the edge's smaller and larger end, then in the edge's own direction.
    const Pixel low = axes->At(u, v);
    const Pixel high = axes->At(end - 1, v + (end - u - 1) * step);
    const Pixel first = axes->Swapped ? high : low;
    Pixel last = axes->Swapped ? low : high;
    const bool axisAligned = std::abs(step) < (1 << 14);
    if (last_.X != INT_MIN) {
      const int apartX = std::abs(last_.X - first.X);
      const int apartY = std::abs(last_.Y - first.Y);
      if (first == last_) {
        // Drawn by the edge before.
        if (axes->Swapped) {
          --end;
        } else {
          ++u;
          v += step;
        }
      } else if (heading_ != heading &&
                 ((axisAligned && axisAligned_ && apartX != 0 && apartY != 0) || apartX > 1 ||
                  apartY > 1)) {
        // A gap at the turn.
        if (axes->Swapped) {
          ++end;
        } else {
          --u;
          v -= step;
        }
      } else if (heading_ == heading && apartX <= 1 && apartY > 1) {
        v += step >> 1;
        last = axes->Swapped ? axes->At(u, v) : axes->At(end - 1, v + (end - u - 1) * step);
      }
    }
    heading_ = heading;
    axisAligned_ = axisAligned;
    Write(*axes, u, end, v);
    last_ = last;
  }

  // At least one pixel, as Qt steps; those outside the picture are left out.
  void Write(const Axes& axes, int u, int end, std::int64_t v)
  {
    const std::int64_t step = axes.Step;
    const int steps = std::max(end - u, 1) - 1;
    const Pixel low = axes.At(u, v);
    const Pixel high = axes.At(u + steps, v + steps * step);
    const bool inside = std::min(low.X, high.X) >= 0 && std::max(low.X, high.X) < width_ &&
                        std::min(low.Y, high.Y) >= 0 && std::max(low.Y, high.Y) < height_;
    if (inside && axes.Vertical) {
      QRgb* row = pixels_ + u * stride_;
      do {
        row[v >> 16] = color_;
        row += stride_;
        v += step;
      } while (++u < end);
    } else if (inside) {
      do {
        pixels_[(v >> 16) * stride_ + u] = color_;
        v += step;
      } while (++u < end);
    } else {
      do {
        const Pixel pixel = axes.At(u, v);
        if (pixel.X >= 0 && pixel.X < width_ && pixel.Y >= 0 && pixel.Y < height_)
          pixels_[pixel.Y * stride_ + pixel.X] = color_;
        v += step;
      } while (++u < end);
    }
  }

  QRgb* pixels_;
  qsizetype stride_;
  int width_;
  int height_;
  QRgb color_;
  Pixel last_;
  unsigned heading_ = None;
  bool axisAligned_ = false;
};

}  // namespace

void TCanvas::PlotLine(TPoint from, TPoint to, QRgb color)
{
  const Raster& raster = Layout();
  const int left = std::min(from.X, to.X);
  const int top = std::min(from.Y, to.Y);
  const int right = std::max(from.X, to.X);
  const int bottom = std::max(from.Y, to.Y);
  if (raster.Ratio != 1.0)
    StepLine(from, to, [&](int x, int y) { FillPixel(x, y, color); });
  else if (left >= 0 && top >= 0 && right < raster.Width && bottom < raster.Height)
    // Most lines lie inside the picture: no pixel of theirs needs its own check.
    WriteLine(raster.Pixels, raster.Stride, from, to, color);
  else
    StepLine(from, to, [&](int x, int y) {
      if (x >= 0 && x < raster.Width && y >= 0 && y < raster.Height)
        raster.Pixels[y * raster.Stride + x] = color;
    });
  Touch(left, top, right, bottom);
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
    const bool filled =
        Brush.Style() == TBrushStyle::Solid && FillPolygon(points, ToRgb(Brush.Color()));
    const bool outlined = PenDraws() && (filled || Brush.Style() == TBrushStyle::Clear) &&
                          OutlinePolygon(points);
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
  Touch(QRect(QPoint(left, top), QPoint(right, bottom)));
}

bool TCanvas::OutlinePolygon(std::span<const TPoint> points)
{
  if (points.size() < 3 || Pen.Width != 1 || ImageRatio() != 1.0 || !OpaqueWords(image_->format()))
    return false;
  // Qt draws a polygon that is an upright box as a rectangle, by rules of its own.
  const auto box = [](std::span<const TPoint> p) {
    return p[0].X == p[3].X && p[1].X == p[2].X && p[0].Y == p[1].Y && p[2].Y == p[3].Y &&
           p[0].X < p[2].X && p[0].Y < p[2].Y;
  };
  if ((points.size() == 4 && box(points)) ||
      (points.size() == 5 && points[4] == points[0] && box(points)))
    return false;
  const Raster& raster = Layout();
  OutlineWriter(raster.Pixels, raster.Stride, raster.Width, raster.Height, ToRgb(Pen.Color))
      .Draw(points);
  return true;
}

bool TCanvas::FillPolygon(std::span<const TPoint> points, QRgb color)
{
  // Qt's aliased fill, which the outline drawn over it expects, written straight into
  // the pixels: each row is sampled through its pixels' centres, and where an edge
  // crosses a row is stepped down the edge in 16.16 fixed point by its slope, cut toward
  // zero. Only for a polygon whose rows lie in the picture, at one device pixel per pixel.
  constexpr std::size_t MaxEdges = 32;
  if (points.size() < 3 || points.size() > MaxEdges || ImageRatio() != 1.0 ||
      !OpaqueWords(image_->format()))
    return false;
  const int width = image_->width();
  const int height = image_->height();
  // Reaching past the left or right side (by as much as a frame's polygon does), an edge
  // is cut off there as Qt cuts it.
  for (const TPoint& p : points)
    if (p.X < -width || p.X >= 2 * width || p.Y < 0 || p.Y >= height) return false;

  struct Edge {
    std::int64_t X;      ///< where it crosses its first row, 16.16
    std::int64_t Slope;  ///< per row, 16.16
    int First;
    int Last;
  };
  std::array<Edge, MaxEdges> edges;
  std::size_t count = 0;
  int top = INT_MAX;
  int bottom = INT_MIN;
  for (std::size_t i = 0; i < points.size(); ++i) {
    TPoint a = points[i];
    TPoint b = points[(i + 1) % points.size()];
    if (a.Y == b.Y) continue;
    if (a.Y > b.Y) std::swap(a, b);
    const double slope = static_cast<double>(b.X - a.X) / static_cast<double>(b.Y - a.Y);
    const auto slopeFixed = static_cast<std::int64_t>(slope * 65536.0);
    // Half a row down from the corner, and half a pixel to the right: the centres.
    const std::int64_t x = 32768 + std::int64_t{a.X} * 65536 + ((slopeFixed * 32768) >> 16);
    edges[count++] = {x, slopeFixed, a.Y, b.Y - 1};
    top = std::min(top, a.Y);
    bottom = std::max(bottom, b.Y - 1);
  }
  if (count == 0) return true;

  const qsizetype stride = image_->bytesPerLine() / 4;
  QRgb* const pixels = Pixels();
  const auto column = [width](const Edge& edge, int y) {
    return std::clamp(static_cast<int>((edge.X + (y - edge.First) * edge.Slope) >> 16), 0, width);
  };
  // Most rows of a convex polygon cross two edges: each edge's crossings are noted row by
  // row, and the rows filled between their two. A row crossed by an edge is crossed by
  // an even number of them, so no row crossed more than twice means each is twice.
  rowCrossings_.assign(static_cast<std::size_t>(bottom - top + 1), {});
  bool twoEach = true;
  for (std::size_t i = 0; i < count && twoEach; ++i) {
    // Copied out of the edge, so that the compiler need not read them again after each
    // store into a row.
    const std::int64_t slope = edges[i].Slope;
    RowCrossings* row = rowCrossings_.data() + (edges[i].First - top);
    RowCrossings* const end = row + (edges[i].Last - edges[i].First + 1);
    for (std::int64_t x = edges[i].X; row != end; ++row, x += slope) {
      const int crossed = row->Count;
      if (crossed == 2) {
        twoEach = false;
        break;
      }
      row->X[static_cast<std::size_t>(crossed)] = std::clamp(static_cast<int>(x >> 16), 0, width);
      row->Count = crossed + 1;
    }
  }
  if (twoEach) {
    QRgb* line = pixels + top * stride;
    for (const RowCrossings& row : rowCrossings_) {
      FillRun(line + std::min(row.X[0], row.X[1]), line + std::max(row.X[0], row.X[1]), color);
      line += stride;
    }
    return true;
  }

  // Any other polygon, row by row: the crossings in order, inside between the first and
  // second, the third and fourth...
  std::array<int, MaxEdges> crossings{};
  for (int y = top; y <= bottom; ++y) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (y < edges[i].First || y > edges[i].Last) continue;
      const int x = column(edges[i], y);
      std::size_t at = found++;
      for (; at > 0 && crossings[at - 1] > x; --at) crossings[at] = crossings[at - 1];
      crossings[at] = x;
    }
    QRgb* const row = pixels + y * stride;
    for (std::size_t i = 0; i + 1 < found; i += 2)
      FillRun(row + crossings[i], row + crossings[i + 1], color);
  }
  return true;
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
  }
  return font_;
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
  QPainter* painter = Painter();
  if (painter == nullptr && !measuring_) return;
  const LaidOutText& laidOut = LayOut(text);
  if (painter == nullptr) {
    Touch(laidOut.Box.translated(x, y));
    return;
  }
  if (Brush.Style() != TBrushStyle::Clear)
    painter->fillRect(QRect(x, y, laidOut.Advance, metrics_->height()), ToQColor(Brush.Color()));
  if (painterText_ != Font.Color) {
    painter->setFont(font_);
    painter->setPen(ToQColor(Font.Color));
    painterPen_.reset();
    painterText_ = Font.Color;
  }
  painter->drawStaticText(QPoint(x, y), laidOut.Prepared);
  Touch(laidOut.Box.translated(x, y));
}

const TCanvas::LaidOutText& TCanvas::LayOut(const QString& text)
{
  const QFont& font = CurrentFont();
  const auto known = std::find_if(texts_.begin(), texts_.end(),
                                  [&text](const LaidOutText& entry) { return entry.Text == text; });
  if (known != texts_.end()) return *known;
  LaidOutText laidOut{text, QStaticText(text), {}, metrics_->horizontalAdvance(text)};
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
  if (source.format() != QImage::Format_RGB32 || !OpaqueWords(image_->format())) {
    // Another layout of the pixels: Qt converts them.
    const double ratio = ImageRatio();
    QPainter* painter = Painter();
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QRectF(QRectF(device).topLeft() / ratio, QRectF(device).size() / ratio),
                       source, QRectF(device));
    painter->restore();
    Touch(area);
    return;
  }
  const auto length = static_cast<std::size_t>(device.width()) * 4;
  const uchar* from = source.constScanLine(device.top()) + static_cast<qsizetype>(device.left()) * 4;
  uchar* to = reinterpret_cast<uchar*>(Pixels()) + device.top() * image_->bytesPerLine() +
              static_cast<qsizetype>(device.left()) * 4;
  for (int row = 0; row < device.height(); ++row) {
    std::memcpy(to, from, length);
    from += source.bytesPerLine();
    to += image_->bytesPerLine();
  }
  Touch(area);
}

void TCanvas::FillArea(const QRect& area, TColor color)
{
  if (area.isEmpty() || Painter() == nullptr) return;
  const QRect device = DeviceRect(area);
  if (device.isEmpty()) return;
  if (!OpaqueWords(image_->format())) {
    const double ratio = ImageRatio();
    Painter()->fillRect(QRectF(QRectF(device).topLeft() / ratio, QRectF(device).size() / ratio),
                        ToQColor(color));
    Touch(area);
    return;
  }
  // Filled through an image over those pixels: Qt's fill writes the widest words the
  // processor has.
  const qsizetype stride = image_->bytesPerLine() / 4;
  QImage pixels(reinterpret_cast<uchar*>(Pixels() + device.top() * stride + device.left()),
                device.width(), device.height(), image_->bytesPerLine(), image_->format());
  pixels.fill(ToRgb(color));
  Touch(area);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap, const std::optional<QRect>& /*changed*/)
{
  QPainter* painter = Painter();
  if (painter == nullptr || bitmap.Empty()) return;
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  painter->drawImage(QPoint(x, y), bitmap.Image());
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  Touch(QRect(QPoint(x, y), bitmap.Image().size()));
}
