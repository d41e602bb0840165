// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QAccessible>
#include <QBoxLayout>

#include "program_style.h"
#include "ui_main_window.h"

// Switches one set of widgets between the window's own arrangement and a panel below or beside the
// picture. The constructor records the panel's font and its children's places, so it must run
// while the own arrangement still stands. LayOut picks the way: LayOutPanel turns boxes in CSS
// pixels into window pixels, and LayOutOwn puts the recorded state back. Both end by activating
// the box layout and then calling Moved.
TWindowLayout::TWindowLayout(QWidget* window, Ui::TMainWindow& controls)
    : window_(window), controls_(controls), ownPanelFont_(controls.ControlPanel->font())
{
  // Direct children only: a widget's geometry is relative to its parent, and these are the ones
  // placed straight on the panel.
  for (QWidget* control : controls.ControlPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    ownPlaces_.emplace_back(control, control->geometry());
}

void TWindowLayout::LayOut(const TPageLayout& asked)
{
  if (asked.Panel == TPanelPlace::Own) {
    // laidOut_ still holds the previous layout here, so it may be overwritten only after this
    // test. A panel layout is redone each time, since the window's size may have changed.
    if (laidOut_.Panel != TPanelPlace::Own) LayOutOwn();
  } else {
    LayOutPanel(asked);
  }
  laidOut_ = asked;
}

void TWindowLayout::LayOutPanel(const TPageLayout& asked)
{
  const double cssPixel = asked.CssPixel;
  // cssPixel is the CSS pixels in one window pixel and must not be zero: at 0.5, 16 CSS pixels
  // become 32. In atLeast, the 1e-9 keeps a quotient a hair above 20 from becoming 21.
  const auto pixels = [cssPixel](double css) { return int(std::lround(css / cssPixel)); };
  // At least as large as asked: a text or box of 15.9 CSS pixels is under 16.
  const auto atLeast = [cssPixel](int css) { return int(std::ceil(css / cssPixel - 1e-9)); };
  const TPanelMetrics& metrics = PanelMetrics(asked.Pointer);
  const bool below = asked.Panel == TPanelPlace::Below;
  const QSize picture(PictureSize.Width, PictureSize.Height);
  // The panel gets what the picture leaves, and nothing, rather than a negative size, where the
  // window is smaller than the picture.
  const QSize panel = below ? QSize(window_->width(), std::max(0, window_->height() - picture.height()))
                            : QSize(std::max(0, window_->width() - picture.width()), window_->height());
  const TPanelControls laid =
      ::LayOutPanel(asked.Pointer, asked.Columns,
                    {int(panel.width() * cssPixel), int(panel.height() * cssPixel)});

  // The cast is unchecked: the window's layout has to be a QBoxLayout.
  auto* windowLayout = static_cast<QBoxLayout*>(window_->layout());
  windowLayout->setDirection(below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  windowLayout->setAlignment(controls_.DrawingArea, Qt::AlignLeft | Qt::AlignTop);
  controls_.DrawingArea->setFixedSize(picture);
  controls_.ControlPanel->setFixedSize(panel);

  QFont font = ownPanelFont_;
  font.setPixelSize(atLeast(metrics.Text));
  controls_.ControlPanel->setFont(font);
  // Edges rounded to the window's pixels one by one, so that neighbours keep their gaps.
  const auto place = [&pixels](QWidget* control, const TPanelBox& css) {
    // At 0.75 CSS pixels to a window pixel, a box from 1 to 2 gets the edges 1 and 3, and a
    // neighbour starting at 2 also starts at 3.
    const QPoint topLeft(pixels(css.X), pixels(css.Y));
    const QPoint end(pixels(css.X + css.Width), pixels(css.Y + css.Height));
    // QRect takes its bottom right corner as inside the rectangle, hence one less: edges 10 and 30
    // give 20 pixels.
    control->setGeometry(QRect(topLeft, end - QPoint(1, 1)));
  };
  // Rows must follow the order of laid.Parameters, and the arrows must come third, for the cast
  // below.
  const std::array<std::array<QWidget*, 3>, 3> parameters{{
      {controls_.SizeLabel, controls_.SizeField, controls_.SizeArrows},
      {controls_.CornersLabel, controls_.CornersField, controls_.CornersArrows},
      {controls_.OffsetLabel, controls_.OffsetField, controls_.OffsetArrows},
  }};
  QFont signs = font;
  signs.setPixelSize(atLeast(metrics.Text * 3 / 2));
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    place(parameters[i][0], laid.Parameters[i].Label);
    place(parameters[i][1], laid.Parameters[i].Field);
    place(parameters[i][2], laid.Parameters[i].Arrows);
    auto* arrows = static_cast<TSpinArrows*>(parameters[i][2]);
    arrows->SetSideBySide(true);
    arrows->setFont(signs);
  }
  place(controls_.ShowCurveBox, laid.ShowCurve);
  place(controls_.ShowPolygonBox, laid.ShowPolygon);
  place(controls_.StartStopButton, laid.StartStop);
  place(controls_.ResetButton, laid.Reset);
  for (QCheckBox* box : {controls_.ShowCurveBox, controls_.ShowPolygonBox})
    SetCheckBoxTarget(box, atLeast(metrics.Indicator));
  // Scaled down by the browser, a line of one pixel would fade to nothing.
  SetLineWidth(controls_.ControlPanel,
               asked.ScreenPixels < 1 ? int(std::ceil(1 / asked.ScreenPixels - 1e-9)) : 1);
  // Applies the new sizes at once, so that they hold before Moved announces them.
  windowLayout->activate();
  Moved();
}

// Takes back what LayOutPanel sets; a property newly set there needs its counterpart here.
void TWindowLayout::LayOutOwn()
{
  auto* windowLayout = static_cast<QBoxLayout*>(window_->layout());
  const int panelHeight = OwnWindowSize.Height - PictureSize.Height;
  windowLayout->setDirection(QBoxLayout::TopToBottom);
  windowLayout->setAlignment(controls_.DrawingArea, Qt::Alignment());
  // setFixedSize pinned both minimum and maximum, so both have to be released.
  controls_.DrawingArea->setMinimumSize(0, 0);
  controls_.DrawingArea->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  controls_.ControlPanel->setMinimumSize(0, panelHeight);
  controls_.ControlPanel->setMaximumSize(QWIDGETSIZE_MAX, panelHeight);
  controls_.ControlPanel->setFont(ownPanelFont_);
  for (const auto& [control, geometry] : ownPlaces_) control->setGeometry(geometry);
  for (TSpinArrows* arrows : {controls_.SizeArrows, controls_.CornersArrows, controls_.OffsetArrows}) {
    arrows->SetSideBySide(false);
    arrows->setFont(QFont());  // the panel's again
  }
  for (QCheckBox* box : {controls_.ShowCurveBox, controls_.ShowPolygonBox}) SetCheckBoxTarget(box, 0);
  SetLineWidth(controls_.ControlPanel, 1);
  windowLayout->activate();
  Moved();
}

void TWindowLayout::Moved()
{
  QAccessibleEvent moved(window_, QAccessible::LocationChanged);
  QAccessible::updateAccessibility(&moved);
}
