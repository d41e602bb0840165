#pragma once

#include <cstdint>

#include <QColor>

/// A colour value as the drawing code writes it: red in bits 0-7, green in 8-15, blue in
/// 16-23. A value with the top bit set names a colour of the system palette instead.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindowText = 0x80000008;

/// A colour of the system palette, as a 32-bit pixel value.
[[nodiscard]] QRgb SystemRgb(TColor color);

/// The one place where our colour values become Qt's pixel values.
[[nodiscard]] inline QRgb ToRgb(TColor color)
{
  if ((color & 0x80000000u) != 0) return SystemRgb(color);
  return qRgb(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
              static_cast<int>((color >> 16) & 0xFFu));
}

[[nodiscard]] inline QColor ToQColor(TColor color)
{
  return QColor::fromRgb(ToRgb(color));
}
