// SPDX-License-Identifier: GPL-3.0-or-later
//
// The pen, brush and font the picture is drawn with, under the desktop platform's rules
// for them.
#pragma once

#include <QString>

#include "colors.h"

enum class TPenStyle { Solid, Clear };
enum class TBrushStyle { Solid, Clear, ForwardDiagonal };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::Solid;
  bool operator==(const TPen&) const = default;
  /// Whether the pen draws at all: a clear one or one under a pixel wide draws nothing.
  [[nodiscard]] bool Draws() const { return Style != TPenStyle::Clear && Width >= 1; }
};

/// A fill. Giving a clear brush a colour makes it solid; making it clear resets its
/// colour to white, as the drawing code expects of the desktop platform.
class TBrush {
public:
  [[nodiscard]] TColor Color() const { return color_; }
  [[nodiscard]] TBrushStyle Style() const { return style_; }
  void SetColor(TColor color)
  {
    color_ = color;
    if (style_ == TBrushStyle::Clear) style_ = TBrushStyle::Solid;
  }
  void SetStyle(TBrushStyle style)
  {
    style_ = style;
    if (style == TBrushStyle::Clear) color_ = clWhite;
  }
  /// A brush that fills nothing.
  [[nodiscard]] static TBrush Clear()
  {
    TBrush brush;
    brush.SetStyle(TBrushStyle::Clear);
    return brush;
  }
  bool operator==(const TBrush&) const = default;

private:
  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::Solid;
};

struct TFont {
  QString Name = QStringLiteral("MS Sans Serif");
  int PixelHeight = 11;
  TColor Color = clWindowText;
};
