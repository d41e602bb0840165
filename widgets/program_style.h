// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QWidget;

/// The desktop's own style with a keyboard focus that can be seen: where the style marks
/// it with a faint frame (Fusion's, 1.7 : 1 on the panel) or a colour near the panel's
/// (a button in a high-contrast scheme), a solid frame one pixel wide, black or white,
/// whichever stands out more from what lies behind it: at least 3 : 1, as WCAG 2 asks.
/// A check box laid out on a page's panel (SetCheckBoxTarget) has a box of the size asked,
/// its words as far from it in proportion, and toggles wherever it is tapped or clicked,
/// not only on its box and text. Everything else is the style's own.
class TProgramStyle : public QProxyStyle {
  Q_OBJECT

public:
  /// Takes base over; none is the desktop's default style.
  explicit TProgramStyle(QStyle* base = nullptr);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget) const override;
};

/// Draws the edges and focus frames of the controls in widget width pixels wide, where
/// the screen shows fewer device pixels than the window has and one pixel would fade;
/// 1 makes them the style's own again.
void SetLineWidth(QWidget* widget, int width);

/// Makes the whole of a check box its target: its box indicator pixels square, and the
/// whole widget taking a tap or a click; 0 makes it the style's own again.
void SetCheckBoxTarget(QWidget* checkBox, int indicator);
