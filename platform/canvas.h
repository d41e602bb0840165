#pragma once

#include <optional>
#include <span>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include "colors.h"
#include "point.h"

class TBitmap;

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear, bsFDiagonal };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
};

/// A fill. Giving a clear brush a colour makes it solid; making it clear resets its
/// colour to white, as the drawing code expects of the desktop platform.
class TBrush {
public:
  [[nodiscard]] TColor Color() const { return color_; }
  [[nodiscard]] TBrushStyle Style() const { return style_; }
  void SetColor(TColor color);
  void SetStyle(TBrushStyle style);

private:
  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::bsSolid;
};

struct TFont {
  QString Name = QStringLiteral("MS Sans Serif");
  int PixelHeight = 11;
  TColor Color = clWindowText;
};

/// Draws on an image that it does not own, with the pixel rules of the desktop platform:
/// boxes exclude their right and bottom edges, nothing is blended.
class TCanvas {
public:
  explicit TCanvas(QImage* image);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas() = default;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  /// Fills with the brush and outlines with the pen the box x1..x2-1, y1..y2-1; with no
  /// pen the fill covers x1..x2-2, y1..y2-2.
  void Rectangle(int x1, int y1, int x2, int y2);
  /// The ellipse inscribed in the same box as Rectangle's, outlined and filled.
  void Ellipse(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  /// A line from the pen position to (x, y), which becomes the pen position.
  void LineTo(int x, int y);
  /// Closes the figure through the points, outlines and fills it (alternate rule).
  void Polygon(std::span<const TPoint> points);
  /// Writes text with its cell's top-left at (x, y); the cell is filled unless the brush
  /// is clear.
  void TextOut(int x, int y, const QString& text);
  /// Copies every pixel of the bitmap, opaque and 1:1, with its top-left at (x, y).
  virtual void Draw(int x, int y, const TBitmap& bitmap);

  [[nodiscard]] TPoint PenPos() const { return penPos_; }

protected:
  /// Ends drawing so that the image may be replaced or shared.
  void Release();
  [[nodiscard]] QImage* Image() const { return image_; }

private:
  QPainter* Painter();
  void ApplyPen(QPainter& painter) const;
  void ApplyBrush(QPainter& painter) const;

  QImage* image_;
  std::optional<QPainter> painter_;
  TPoint penPos_;
};
