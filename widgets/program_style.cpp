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

// The indicator's size a check box laid out on a page's panel asks for, in its pixels.
constexpr char CheckBoxIndicator[] = "kantenrollerCheckBoxIndicator";

int CheckBoxIndicatorOf(const QWidget* widget)
{
  return widget != nullptr ? widget->property(CheckBoxIndicator).toInt() : 0;
}

// How many pixels wide the edges and focus frames of the controls in a widget are drawn,
// asked of the widget or what holds it: one, unless SetLineWidth asked for more.
constexpr char LineWidthName[] = "kantenrollerLineWidth";

int LineWidthOf(const QWidget* widget)
{
  for (; widget != nullptr; widget = widget->parentWidget()) {
    const int width = widget->property(LineWidthName).toInt();
    if (width > 0) return width;
  }
  return 1;
}

// The grey nearest the background that stands out from it by 3.5 : 1, darker on a light
// one and lighter on a dark one: WCAG 2 asks 3 : 1 of a control's boundary (1.4.11), and
// the styles' own greys stand 1.6 to 2 : 1 from a light panel.
QColor BorderAgainst(const QColor& background)
{
  const QColor far = Against(background);
  constexpr int steps = 32;
  for (int step = 1; step < steps; ++step) {
    const auto mix = [step](int from, int to) { return from + (to - from) * step / steps; };
    const QColor border(mix(background.red(), far.red()), mix(background.green(), far.green()),
                        mix(background.blue(), far.blue()));
    if (ContrastRatio(border.rgb(), background.rgb()) >= 3.5) return border;
  }
  return far;
}

// A control's outermost pixels drawn again in that grey, where the style drew its edge,
// width pixels deep: rounded as Fusion's fields and buttons are, or square as a check box's
// box is. Aliased, so that on a screen of a fractional ratio the edge covers whole device
// pixels rather than shares of two, which would lighten it.
void DrawBorder(QPainter* painter, const QRect& rect, const QColor& colour, bool rounded, int width)
{
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter->setBrush(Qt::NoBrush);
  const double inset = width / 2.0;
  const QRectF edge = QRectF(rect).adjusted(inset, inset, -inset, -inset);
  if (rounded)
    painter->drawRoundedRect(edge, 2 * width, 2 * width);
  else
    painter->drawRect(edge);
  painter->restore();
}

void DrawFocusFrame(QPainter* painter, const QRect& rect, const QColor& colour, int width)
{
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  if (width == 1) {
    painter->setPen(QPen(colour, 0));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
  } else {
    const double inset = width / 2.0;
    painter->setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->drawRect(QRectF(rect).adjusted(inset, inset, -inset, -inset));
  }
  painter->restore();
}

}  // namespace

TProgramStyle::TProgramStyle(QStyle* base) : QProxyStyle(base) {}

void TProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const
{
  const int width = LineWidthOf(widget);
  if (element == PE_FrameFocusRect && (option->state & State_KeyboardFocusChange)) {
    // A check box's frame lies around its text, on the panel.
    DrawFocusFrame(painter, option->rect, Against(Behind(widget, option)), width);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  // A focused field or box shows the focus on its edge instead, in the style's way; where
  // lines are drawn wider, in the style's colour for it.
  const bool focused = (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
  const QColor highlighted = option->palette.color(QPalette::Highlight).darker(125);
  switch (element) {
    case PE_FrameLineEdit:
      if (!(option->state & State_HasFocus))
        DrawBorder(painter, option->rect, BorderAgainst(Behind(widget, option)), true, width);
      else if (width > 1)
        DrawBorder(painter, option->rect, highlighted, true, width);
      break;
    case PE_IndicatorCheckBox:
      if (!focused)
        DrawBorder(painter, option->rect, BorderAgainst(Behind(widget, option)), false, width);
      else if (width > 1)
        DrawBorder(painter, option->rect, highlighted, false, width);
      break;
    case PE_PanelButtonCommand:
    case PE_PanelButtonTool:
      DrawBorder(painter, option->rect, BorderAgainst(Behind(widget, option)), true, width);
      break;
    default:
      break;
  }
}

void TProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
  QProxyStyle::drawControl(element, option, painter, widget);
  // A button's frame is its outermost pixels, against what is around it.
  if (element != CE_PushButton || !ShowsKeyboardFocus(option)) return;
  DrawFocusFrame(painter, option->rect,
                 Against(Behind(widget != nullptr ? widget->parentWidget() : nullptr, option)),
                 LineWidthOf(widget));
}

int TProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const
{
  if ((metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) && CheckBoxIndicatorOf(widget) > 0)
    return CheckBoxIndicatorOf(widget);
  // The words apart from a large box as from a small one.
  if (metric == PM_CheckBoxLabelSpacing && CheckBoxIndicatorOf(widget) > 0) return CheckBoxIndicatorOf(widget) / 3;
  // A field's text cursor as wide as the lines around it.
  if (metric == PM_TextCursorWidth && LineWidthOf(widget) > 1) return LineWidthOf(widget);
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect TProgramStyle::subElementRect(SubElement element, const QStyleOption* option,
                                    const QWidget* widget) const
{
  // A finger misses a box and a line of text by more than their height; a whole row is as
  // easy to hit with a mouse.
  if (element == SE_CheckBoxClickRect && CheckBoxIndicatorOf(widget) > 0) return option->rect;
  return QProxyStyle::subElementRect(element, option, widget);
}

void SetCheckBoxTarget(QWidget* checkBox, int indicator)
{
  checkBox->setProperty(CheckBoxIndicator, indicator > 0 ? QVariant(indicator) : QVariant());
  checkBox->updateGeometry();
  checkBox->update();
}

void SetLineWidth(QWidget* widget, int width)
{
  widget->setProperty(LineWidthName, width > 1 ? QVariant(width) : QVariant());
  widget->update();
}
