// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include <QColor>

/// A colour value as the drawing code writes it: red in bits 0-7, green in 8-15, blue in
/// 16-23. A value with the top bit set names a colour of the system palette instead.
/// A type of its own: a Qt pixel value, blue in the low byte, is no colour value.
enum class TColor : std::uint32_t {};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clRed{0x0000FF};
inline constexpr TColor clBlue{0xFF0000};
inline constexpr TColor clYellow{0x00FFFF};
inline constexpr TColor clWhite{0xFFFFFF};
inline constexpr TColor clWindowText{0x80000008};

/// The window text, the one system colour the drawing names. The window's surfaces (the
/// white drawing area, the grey panel) keep their light colours whatever the desktop's
/// colour scheme, so the text on them stays black: a dark scheme's light text would
/// vanish there.
inline constexpr QRgb WindowTextRgb = 0xFF000000;

/// The one place where our colour values become Qt's pixel values.
[[nodiscard]] inline QRgb ToRgb(TColor color)
{
  const auto value = static_cast<std::uint32_t>(color);
  if ((value & 0x80000000u) != 0) return WindowTextRgb;
  return qRgb(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
              static_cast<int>((value >> 16) & 0xFFu));
}

[[nodiscard]] inline QColor ToQColor(TColor color)
{
  return QColor::fromRgb(ToRgb(color));
}
