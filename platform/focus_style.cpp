// SPDX-License-Identifier: GPL-3.0-or-later
#include "focus_style.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include "contrast_ratio.h"

namespace {

// Black or white, whichever contrasts more with the background: at least 4.58 : 1.
QColor Against(const QColor& background)
{
  const QRgb behind = background.rgb();
  return ContrastRatio(behind, qRgb(0, 0, 0)) >= ContrastRatio(behind, qRgb(255, 255, 255))
             ? QColor(Qt::black)
             : QColor(Qt::white);
}

bool ShowsKeyboardFocus(const QStyleOption* option)
{
  return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

// What shows behind a widget: its own background where it fills it, else its parent's.
QColor Behind(const QWidget* widget, const QStyleOption* option)
{
  while (widget != nullptr && !widget->autoFillBackground() && !widget->isWindow() &&
         widget->parentWidget() != nullptr)
    widget = widget->parentWidget();
  return widget != nullptr ? widget->palette().color(widget->backgroundRole())
                           : option->palette.window().color();
}

void DrawFocusFrame(QPainter* painter, const QRect& rect, const QColor& colour)
{
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(QPen(colour, 0));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

}  // namespace

TFocusStyle::TFocusStyle(QStyle* base) : QProxyStyle(base) {}

void TFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const
{
  if (element != PE_FrameFocusRect || !(option->state & State_KeyboardFocusChange)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // A check box's frame lies around its text, on the panel.
  DrawFocusFrame(painter, option->rect, Against(Behind(widget, option)));
}

void TFocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
  QProxyStyle::drawControl(element, option, painter, widget);
  // A button's frame is its outermost pixels, against what is around it.
  if (element != CE_PushButton || !ShowsKeyboardFocus(option)) return;
  DrawFocusFrame(painter, option->rect,
                 Against(Behind(widget != nullptr ? widget->parentWidget() : nullptr, option)));
}
