// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStaticText>
#include <QString>

#include "drawing_tools.h"
#include "point.h"

/// Qt's aliased painter on an image it does not own, for what the canvas leaves to Qt. It
/// keeps the pen, brush and font it last gave the painter, since making and setting them
/// costs more than drawing a polygon's outline, and the texts it laid out.
class TPainterBackend {
public:
  /// Without an image it draws nothing and only lays out texts (a measuring canvas).
  explicit TPainterBackend(QImage* image) : image_(image) {}

  /// Begins a painter on the image where none draws yet; false where there is none to
  /// draw on. Beginning may give the image memory of its own.
  bool Begin();
  void End() { painter_.reset(); }
  [[nodiscard]] bool Active() const { return painter_.has_value(); }
  [[nodiscard]] QImage* Image() const { return image_; }
  /// Device pixels per pixel of the picture, 1 without an image.
  [[nodiscard]] double Ratio() const
  {
    return image_ != nullptr ? image_->devicePixelRatio() : 1.0;
  }

  // Each of these needs Begin first. Boxes are Qt's: QRect(x, y, w, h) covers w + 1
  // pixels outlined and w filled.
  void Rectangle(const QRect& box, const TPen& pen, const TBrush& brush);
  void Ellipse(const QRect& box, const TPen& pen, const TBrush& brush);
  void Line(TPoint from, TPoint to, const TPen& pen);
  /// Closed through the points, by the alternate rule.
  void Polygon(std::span<const TPoint> points, const TPen& pen, const TBrush& brush);
  /// The cell filled with the brush unless it is clear, then the letters in the font's
  /// colour; returns TextBox.
  QRect Text(int x, int y, const QString& text, const TFont& font, const TBrush& brush);
  /// The image's own pixels at (x, y), one for one, replacing what is under them.
  void CopyImage(int x, int y, const QImage& image);
  void FillDevicePixels(const QRect& device, QRgb color);
  /// Copies source's device pixels, replacing those under them, for a source that is not
  /// in this image's words.
  void CopyDevicePixels(const QImage& source, const QRect& device);

  /// The text's cell and ink together, relative to the cell's top-left, in that font.
  [[nodiscard]] QRect TextBox(const QString& text, const TFont& font)
  {
    return LayOut(text, font).Box;
  }

  /// The pen and brush as Qt's painter takes them, at that ratio: a one-pixel pen is
  /// cosmetic at a ratio of 1, where Qt steps lines pixel by pixel as the platform does.
  static void ApplyPen(QPainter& painter, const TPen& pen, double ratio);
  static void ApplyBrush(QPainter& painter, const TBrush& brush);

private:
  void UsePen(const TPen& pen);
  void UseBrush(const TBrush& brush);

  // Laid-out texts with their cell and ink boxes, kept while the font stays the same: a
  // marker letter is drawn twice a frame, and shaping it each time costs more than drawing.
  struct TLaidOutText {
    QString Text;
    QStaticText Prepared;
    QRect Box;
    int Advance = 0;
  };
  const TLaidOutText& LayOut(const QString& text, const TFont& font);
  void UseFont(const TFont& font);

  QImage* image_;
  std::optional<QPainter> painter_;
  // None where the painter may hold another.
  std::optional<TPen> pen_;
  std::optional<TBrush> brush_;
  // The colour of the text pen the painter holds with font_: both letters of a frame are
  // written with the same.
  std::optional<TColor> textColor_;
  // Whether the painter holds font_: a pen set for a shape between the letters leaves it.
  bool holdsFont_ = false;
  std::vector<TLaidOutText> texts_;
  // The font and its metrics are looked up again only when a font names another one.
  QFont font_;
  std::optional<QFontMetrics> metrics_;
  QString fontName_;
  int fontHeight_ = 0;
};
