// SPDX-License-Identifier: GPL-3.0-or-later
#include "painter_backend.h"

#include <algorithm>

#include <QPoint>
#include <QVarLengthArray>

#include "text_hinting.h"

// Keeps one Qt painter open on the image between Begin and End and passes it a pen, brush or font
// only when that differs from the one last set. Shapes go through UsePen and UseBrush; text goes
// through LayOut, which needs no painter, and then sets a pen of its own. The painter has a single
// pen for both, so pen_ and textColor_ are never both set: filling one empties the other. The
// drawing methods use painter_ unchecked and rely on a Begin that returned true.
bool TPainterBackend::Begin()
{
  if (painter_) return true;
  if (image_ == nullptr || image_->isNull()) return false;
  painter_.emplace();
  if (!painter_->begin(image_)) {
    // Active() and the early return above take a filled painter_ for one that draws, so a failed
    // one must not stay.
    painter_.reset();
    return false;
  }
  painter_->setRenderHint(QPainter::Antialiasing, false);
  // Clipped to the whole image, which clips nothing, Qt writes one-pixel outlines
  // straight into the pixels; unclipped, it sends each pixel through its span blending.
  if (Ratio() == 1.0) painter_->setClipRect(image_->rect());
  // A new painter starts with Qt's defaults, so nothing remembered of the last one holds. The
  // laid-out texts depend on the font alone and stay.
  pen_.reset();
  brush_.reset();
  textColor_.reset();
  holdsFont_ = false;
  return true;
}

void TPainterBackend::ApplyPen(QPainter& painter, const TPen& pen, double ratio)
{
  if (!pen.Draws()) {
    painter.setPen(Qt::NoPen);
    return;
  }
  // On a denser screen every pen scales with the picture.
  const bool cosmetic = pen.Width == 1 && ratio == 1.0;
  // Width 0 is Qt's cosmetic pen, one device pixel under any scaling. At a ratio of 2 a one-pixel
  // pen keeps width 1 and covers two device pixels.
  painter.setPen(QPen(ToQColor(pen.Color), cosmetic ? 0 : pen.Width, Qt::SolidLine, Qt::SquareCap,
                      Qt::MiterJoin));
}

void TPainterBackend::ApplyBrush(QPainter& painter, const TBrush& brush)
{
  switch (brush.Style()) {
  case TBrushStyle::Solid: painter.setBrush(QBrush(ToQColor(brush.Color()))); break;
  case TBrushStyle::Clear: painter.setBrush(Qt::NoBrush); break;
  case TBrushStyle::ForwardDiagonal:
    painter.setBrush(QBrush(ToQColor(brush.Color()), Qt::FDiagPattern));
    break;
  }
}

void TPainterBackend::UsePen(const TPen& pen)
{
  // An empty pen_ equals no pen, so the first shape after Begin or after a text's pen sets it
  // again.
  if (pen_ == pen) return;
  ApplyPen(*painter_, pen, Ratio());
  pen_ = pen;
  textColor_.reset();
}

void TPainterBackend::UseBrush(const TBrush& brush)
{
  if (brush_ == brush) return;
  ApplyBrush(*painter_, brush);
  brush_ = brush;
}

void TPainterBackend::Rectangle(const QRect& box, const TPen& pen, const TBrush& brush)
{
  UsePen(pen);
  UseBrush(brush);
  painter_->drawRect(box);
}

void TPainterBackend::Ellipse(const QRect& box, const TPen& pen, const TBrush& brush)
{
  UsePen(pen);
  UseBrush(brush);
  painter_->drawEllipse(box);
}

void TPainterBackend::Line(TPoint from, TPoint to, const TPen& pen)
{
  UsePen(pen);
  painter_->drawLine(from.X, from.Y, to.X, to.Y);
}

void TPainterBackend::Polygon(std::span<const TPoint> points, const TPen& pen, const TBrush& brush)
{
  // On the stack: a frame's polygon has at most 20 corners.
  QVarLengthArray<QPoint, 32> polygon;
  for (const TPoint& p : points) polygon.append(QPoint(p.X, p.Y));
  UsePen(pen);
  UseBrush(brush);
  painter_->drawPolygon(polygon.constData(), static_cast<int>(polygon.size()), Qt::OddEvenFill);
}

QRect TPainterBackend::Text(int x, int y, const QString& text, const TFont& font,
                            const TBrush& brush)
{
  // Comes first: it fills metrics_, used below, and a change of font empties textColor_, which
  // leads into the block that sets the new font.
  const TLaidOutText& laidOut = LayOut(text, font);
  if (brush.Style() != TBrushStyle::Clear)
    painter_->fillRect(QRect(x, y, laidOut.Advance, metrics_->height()), ToQColor(brush.Color()));
  if (textColor_ != font.Color) {
    if (!holdsFont_) painter_->setFont(font_);
    holdsFont_ = true;
    painter_->setPen(ToQColor(font.Color));
    pen_.reset();
    textColor_ = font.Color;
  }
  painter_->drawStaticText(QPoint(x, y), laidOut.Prepared);
  return laidOut.Box;
}

void TPainterBackend::CopyImage(int x, int y, const QImage& image)
{
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->drawImage(QPoint(x, y), image);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TPainterBackend::FillDevicePixels(const QRect& device, QRgb color)
{
  const double ratio = Ratio();
  // The painter works in pixels of the picture: at a ratio of 2, a device box at (4, 6) sized 2 by
  // 2 is passed as (2, 3) sized 1 by 1.
  painter_->fillRect(QRectF(QRectF(device).topLeft() / ratio, QRectF(device).size() / ratio),
                     QColor::fromRgb(color));
}

void TPainterBackend::CopyDevicePixels(const QImage& source, const QRect& device)
{
  // Another layout of the pixels: Qt converts them.
  const double ratio = Ratio();
  painter_->save();
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->drawImage(QRectF(QRectF(device).topLeft() / ratio, QRectF(device).size() / ratio),
                      source, QRectF(device));
  painter_->restore();
}

void TPainterBackend::UseFont(const TFont& font)
{
  if (metrics_ && font.Name == fontName_ && font.PixelHeight == fontHeight_) return;
  fontName_ = font.Name;
  fontHeight_ = font.PixelHeight;
  font_ = QFont(fontName_);
  font_.setPixelSize(fontHeight_);
  font_.setHintingPreference(PictureTextHinting());
  metrics_.emplace(font_);
  // Entries are found by their text alone, so none laid out in the previous font may remain.
  texts_.clear();
  textColor_.reset();
  holdsFont_ = false;
}

const TPainterBackend::TLaidOutText& TPainterBackend::LayOut(const QString& text, const TFont& font)
{
  UseFont(font);
  const auto known = std::find_if(texts_.begin(), texts_.end(), [&text](const TLaidOutText& entry) {
    return entry.Text == text;
  });
  if (known != texts_.end()) return *known;
  TLaidOutText laidOut{text, QStaticText(text), {}, metrics_->horizontalAdvance(text)};
  laidOut.Prepared.setTextFormat(Qt::PlainText);
  laidOut.Prepared.prepare(QTransform(), font_);
  // Glyphs may reach past their advance (italics, overhangs): the box holds both.
  laidOut.Box = QRect(0, 0, laidOut.Advance, metrics_->height())
                    .united(metrics_->boundingRect(text).translated(0, metrics_->ascent()));
  // Growing the vector may move its entries: the reference holds only until the next LayOut.
  return texts_.emplace_back(std::move(laidOut));
}
