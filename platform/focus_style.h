// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

/// The desktop's own style with a keyboard focus that can be seen: where the style marks
/// it with a faint frame (Fusion's, 1.7 : 1 on the panel) or a colour near the panel's
/// (a button in a high-contrast scheme), a solid frame one pixel wide, black or white,
/// whichever stands out more from what lies behind it: at least 3 : 1, as WCAG 2 asks.
/// Everything else is the style's own.
class TFocusStyle : public QProxyStyle {
  Q_OBJECT

public:
  /// Takes base over; none is the desktop's default style.
  explicit TFocusStyle(QStyle* base = nullptr);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};
