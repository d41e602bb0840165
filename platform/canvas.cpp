#include "canvas.h"

#include <vector>

#include <QFontMetrics>
#include <QPoint>
#include <QPolygon>
#include <QRect>

#include "bitmap.h"

void TBrush::SetColor(TColor color)
{
  color_ = color;
  if (style_ == TBrushStyle::bsClear) style_ = TBrushStyle::bsSolid;
}

void TBrush::SetStyle(TBrushStyle style)
{
  style_ = style;
  if (style == TBrushStyle::bsClear) color_ = clWhite;
}

TCanvas::TCanvas(QImage* image) : image_(image) {}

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
  }
  return &*painter_;
}

void TCanvas::Release()
{
  painter_.reset();
}

void TCanvas::ApplyPen(QPainter& painter) const
{
  if (Pen.Style == TPenStyle::psClear || Pen.Width < 1) {
    painter.setPen(Qt::NoPen);
    return;
  }
  // A one-pixel pen is cosmetic: Qt then steps lines pixel by pixel like the platform does.
  painter.setPen(QPen(ToQColor(Pen.Color), Pen.Width == 1 ? 0 : Pen.Width, Qt::SolidLine,
                      Qt::SquareCap, Qt::MiterJoin));
}

void TCanvas::ApplyBrush(QPainter& painter) const
{
  switch (Brush.Style()) {
  case TBrushStyle::bsSolid: painter.setBrush(QBrush(ToQColor(Brush.Color()))); break;
  case TBrushStyle::bsClear: painter.setBrush(Qt::NoBrush); break;
  case TBrushStyle::bsFDiagonal:
    painter.setBrush(QBrush(ToQColor(Brush.Color()), Qt::FDiagPattern));
    break;
  }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
  QPainter* painter = Painter();
  if (painter == nullptr || x2 <= x1 || y2 <= y1) return;
  ApplyPen(*painter);
  ApplyBrush(*painter);
  // Qt's rectangle of width w covers w pixels when filled and w + 1 when outlined.
  painter->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
  QPainter* painter = Painter();
  if (painter == nullptr || x2 <= x1 || y2 <= y1) return;
  ApplyPen(*painter);
  ApplyBrush(*painter);
  painter->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::MoveTo(int x, int y)
{
  penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
  const TPoint from = penPos_;
  penPos_ = {x, y};
  QPainter* painter = Painter();
  if (painter == nullptr) return;
  ApplyPen(*painter);
  painter->drawLine(from.X, from.Y, x, y);
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
  QPainter* painter = Painter();
  if (painter == nullptr || points.empty()) return;
  ApplyPen(*painter);
  ApplyBrush(*painter);
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const TPoint& p : points) polygon.append(QPoint(p.X, p.Y));
  painter->drawPolygon(polygon, Qt::OddEvenFill);
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
  QPainter* painter = Painter();
  if (painter == nullptr) return;
  QFont font(Font.Name);
  font.setPixelSize(Font.PixelHeight);
  const QFontMetrics metrics(font);
  if (Brush.Style() != TBrushStyle::bsClear)
    painter->fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                      ToQColor(Brush.Color()));
  painter->setFont(font);
  painter->setPen(ToQColor(Font.Color));
  painter->drawText(QPoint(x, y + metrics.ascent()), text);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
  QPainter* painter = Painter();
  if (painter == nullptr || bitmap.Empty()) return;
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  painter->drawImage(QPoint(x, y), bitmap.Image());
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}
