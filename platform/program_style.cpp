// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_style.h"

#include <QPainter>
#include <QStyleOption>
#include <QVariant>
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

// The indicator's size a check box laid out for a finger asks for, in its pixels.
constexpr char FingerIndicator[] = "kantenrollerFingerIndicator";

int FingerIndicatorOf(const QWidget* widget)
{
  return widget != nullptr ? widget->property(FingerIndicator).toInt() : 0;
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

TProgramStyle::TProgramStyle(QStyle* base) : QProxyStyle(base) {}

void TProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const
{
  if (element != PE_FrameFocusRect || !(option->state & State_KeyboardFocusChange)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // A check box's frame lies around its text, on the panel.
  DrawFocusFrame(painter, option->rect, Against(Behind(widget, option)));
}

void TProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
  QProxyStyle::drawControl(element, option, painter, widget);
  // A button's frame is its outermost pixels, against what is around it.
  if (element != CE_PushButton || !ShowsKeyboardFocus(option)) return;
  DrawFocusFrame(painter, option->rect,
                 Against(Behind(widget != nullptr ? widget->parentWidget() : nullptr, option)));
}

int TProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const
{
  if ((metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) && FingerIndicatorOf(widget) > 0)
    return FingerIndicatorOf(widget);
  // The words apart from a large box as from a small one.
  if (metric == PM_CheckBoxLabelSpacing && FingerIndicatorOf(widget) > 0) return FingerIndicatorOf(widget) / 3;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect TProgramStyle::subElementRect(SubElement element, const QStyleOption* option,
                                    const QWidget* widget) const
{
  // A finger misses a box and a line of text by more than their height.
  if (element == SE_CheckBoxClickRect && FingerIndicatorOf(widget) > 0) return option->rect;
  return QProxyStyle::subElementRect(element, option, widget);
}

void SetFingerTarget(QWidget* checkBox, int indicator)
{
  checkBox->setProperty(FingerIndicator, indicator > 0 ? QVariant(indicator) : QVariant());
  checkBox->updateGeometry();
  checkBox->update();
}
