// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QWidget;

/// The desktop's own style with a keyboard focus that can be seen: where the style marks
/// it with a faint frame (Fusion's, 1.7 : 1 on the panel) or a colour near the panel's
/// (a button in a high-contrast scheme), a solid frame one pixel wide, black or white,
/// whichever stands out more from what lies behind it: at least 3 : 1, as WCAG 2 asks.
/// A check box laid out for a finger (SetFingerTarget) has a box of the size asked, its
/// words as far from it in proportion, and toggles wherever it is tapped, not only on its
/// box and text. Everything else is the
/// style's own.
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

/// Makes a check box a finger's target: its box indicator pixels square, and the whole
/// widget taking the tap; 0 makes it the style's own again.
void SetFingerTarget(QWidget* checkBox, int indicator);
