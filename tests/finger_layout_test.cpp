// SPDX-License-Identifier: GPL-3.0-or-later
#include "finger_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "main_window.h"
#include "paint_box.h"
#include "up_down.h"
#include "shown_picture.h"

namespace {

// Checks the finger-sized control panel first as plain rectangles, then on a real window. The
// FingerPanel cases ask for a panel size, lay the controls out in exactly that room and test the
// rectangles against each other. The TouchLayout cases show a TMainWindow, size it with
// WindowSizeFor, call LayOut and measure or tap its widgets, with boxes scaled to CSS pixels. The
// last test takes one running window through the same screens and back to its own layout. Wherever
// a window is relaid, its size limits are lifted first, then it is resized, then LayOut is called.
std::vector<QRect> Controls(const TFingerPanel& laid)
{
  std::vector<QRect> rects;
  for (const TFingerPanel::TParameter& parameter : laid.Parameters)
    rects.insert(rects.end(), {parameter.Label, parameter.Field, parameter.Arrows});
  rects.insert(rects.end(), {laid.ShowCurve, laid.ShowPolygon, laid.StartStop, laid.Reset});
  return rects;
}

// A panel the page reserves: below the picture across a phone, a small and a large
// tablet upright; beside it on a phone on its side.
struct PanelCase {
  TPanelPlace Place;
  int Width;
};

class FingerPanel : public testing::TestWithParam<PanelCase> {};

TEST_P(FingerPanel, EveryControlAFingersTargetInsideThePanelAndApart)
{
  const QSize room = FingerPanelSize(GetParam().Place, GetParam().Width);
  // The room handed over is exactly the size the panel asked for, so there is no slack that could
  // hide a control reaching past the edge.
  const std::vector<QRect> rects = Controls(LayOutForFinger(GetParam().Place, room));
  for (std::size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(rects[i].width(), 44);
    EXPECT_GE(rects[i].height(), 44);
    EXPECT_TRUE(QRect(QPoint(), room).contains(rects[i])) << rects[i].x() << "," << rects[i].y();
    // Taking j below i tests each pair once. Rectangles that merely touch do not intersect: one at
    // x 0 with width 44 and one at x 44 count as apart.
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(rects[i].intersects(rects[j])) << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, FingerPanel,
                         testing::Values(PanelCase{TPanelPlace::Below, 320}, PanelCase{TPanelPlace::Below, 412},
                                         PanelCase{TPanelPlace::Below, 768}, PanelCase{TPanelPlace::Below, 820},
                                         PanelCase{TPanelPlace::Beside, 0}));

// The window at the size the page gives it for a layout (web/index.html), laid out so.
QSize WindowSizeFor(const TPageLayout& asked, int width)
{
  const QSize panel = FingerPanelSize(asked.Panel, width);
  // Turns CSS pixels into window pixels, rounding up and adding one so that rounding never leaves
  // the panel short. At 0.7634 CSS pixels per window pixel, 44 becomes 57.6, then 58, then 59.
  const auto pixels = [&](int css) { return int(std::ceil(css / asked.CssPixel)) + 1; };
  if (asked.Panel == TPanelPlace::Below) return {1006, 497 + pixels(panel.height())};
  // Beside the picture the two heights do not add up: the taller of picture and panel decides.
  return {1006 + pixels(panel.width()), std::max(497, pixels(panel.height()))};
}

struct TouchCase {
  const char* Name;
  TPageLayout Asked;
  int Width;  // CSS pixels across
};

// Upright, the width is about the picture's 1006 pixels times the factor: 1006 × 0.7634 is about
// 768. On its side the picture takes about 602 of the 914 CSS pixels and the panel gets the rest.
const TouchCase Touches[] = {
    {"PhoneUpright", {TPanelPlace::Below, 0.40566570606332036}, 408},
    {"PhoneOnItsSide", {TPanelPlace::Beside, 0.5980513544828936}, 914},
    {"TabletUpright", {TPanelPlace::Below, 0.7634}, 768},
};

// GoogleTest builds a new fixture, and so a new window, for every test and screen; taps made in
// one test cannot carry over into another.
class TouchLayout : public testing::TestWithParam<TouchCase> {
protected:
  void SetUp() override
  {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // QWidget::resize keeps within the minimum and maximum size, so both limits must go before the
    // resize or the window might not reach the size asked for.
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(WindowSizeFor(GetParam().Asked, GetParam().Width));
    window.LayOut(GetParam().Asked);
    // Lets pending resize and paint events run before a test reads geometry or pixels.
    QApplication::processEvents();
  }

  template <typename T>
  T* C(const char* name) const
  {
    return window.findChild<T*>(QString::fromLatin1(name));
  }
  TPaintBox* Area() const { return C<TPaintBox>("DrawingArea"); }
  // A control's box on the page, in CSS pixels.
  QRectF Css(const QWidget* widget) const
  {
    // mapTo gives the place relative to the window even for a nested widget, such as an arrow
    // inside its TUpDown; geometry() would be relative to the parent.
    const QRect box(widget->mapTo(&window, QPoint()), widget->size());
    const double f = GetParam().Asked.CssPixel;
    return {box.x() * f, box.y() * f, box.width() * f, box.height() * f};
  }
  void Tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

  TMainWindow window;
};

TEST_P(TouchLayout, ThePictureKeepsItsSizePlaceAndPixels)
{
  EXPECT_EQ(Area()->geometry(), QRect(0, 0, 1006, 497));
  // The window in its own layout, after as many frames.
  TMainWindow own;
  own.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&own));
  // The loop below ends only because repainting this area lengthens the trace; repaint() paints at
  // once, without waiting for the event loop.
  auto* ownArea = own.findChild<TPaintBox*>(QStringLiteral("DrawingArea"));
  while (own.Scene().Trace.Count() < window.Scene().Trace.Count()) ownArea->repaint();
  // The loop only ensures that this window has caught up. The counts must be equal, as a longer
  // curve would make the pictures differ.
  EXPECT_EQ(own.Scene().Trace.Count(), window.Scene().Trace.Count());
  EXPECT_EQ(ShownPicture(*Area()), ShownPicture(*ownArea));
}

TEST_P(TouchLayout, EveryControlAFingersTargetWithTextsOfSixteenCssPixels)
{
  const QRectF whole(0, 0, window.width() * GetParam().Asked.CssPixel,
                       window.height() * GetParam().Asked.CssPixel);
  const QRectF picture = Css(Area());
  for (const char* name : {"SizeField", "CornersField", "OffsetField", "ShowCurveBox", "ShowPolygonBox",
                           "StartStopButton", "ResetButton"}) {
    SCOPED_TRACE(name);
    const QWidget* control = C<QWidget>(name);
    const QRectF box = Css(control);
    EXPECT_GE(box.width(), 44);
    EXPECT_GE(box.height(), 44);
    EXPECT_TRUE(whole.contains(box));
    EXPECT_FALSE(box.intersects(picture));
    // pixelSize() is -1 for a font set in points, so only a font set in pixels can pass. At 0.4057
    // CSS pixels per window pixel it takes 40 pixels, as 39 gives only 15.8.
    EXPECT_GE(control->font().pixelSize() * GetParam().Asked.CssPixel, 16);
  }
  for (const char* name : {"SizeArrows", "CornersArrows", "OffsetArrows"}) {
    // Each arrow is measured by itself, since a pair wide enough as a whole could still hold two
    // targets that are too small.
    for (const char* arrow : {"up", "down"}) {
      SCOPED_TRACE(std::string(name) + " " + arrow);
      const QRectF box = Css(C<TUpDown>(name)->findChild<QWidget*>(QString::fromLatin1(arrow)));
      EXPECT_GE(box.width(), 44);
      EXPECT_GE(box.height(), 44);
    }
  }
  for (const char* name : {"SizeLabel", "CornersLabel", "OffsetLabel"}) {
    SCOPED_TRACE(name);
    const QLabel* label = C<QLabel>(name);
    EXPECT_GE(label->font().pixelSize() * GetParam().Asked.CssPixel, 16);
    // The whole word in view, where the font has letters of their own widths: Wine's
    // fallback, without Windows' fonts, gives every letter the same width.
    const QFontMetrics metrics = label->fontMetrics();
    if (metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W'))) continue;
    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
  }
}

TEST_P(TouchLayout, ATapAtEachControlsCentreDoesWhatItsClickDoes)
{
  auto* size = C<QLineEdit>("SizeField");
  auto* arrows = C<TUpDown>("SizeArrows");
  Tap(arrows->findChild<QWidget*>(QStringLiteral("up")));
  // The field starts at 70: one tap up gives 71, and two down give 69, past the start.
  EXPECT_EQ(size->text(), QStringLiteral("71"));
  Tap(arrows->findChild<QWidget*>(QStringLiteral("down")));
  Tap(arrows->findChild<QWidget*>(QStringLiteral("down")));
  EXPECT_EQ(size->text(), QStringLiteral("69"));
  // Side by side, the one that lowers is on the left.
  EXPECT_LT(arrows->findChild<QWidget*>(QStringLiteral("down"))->x(),
            arrows->findChild<QWidget*>(QStringLiteral("up"))->x());
  auto* box = C<QCheckBox>("ShowPolygonBox");
  Tap(box);
  // The box starts out checked, so this tap clears it and the click after it sets it again.
  EXPECT_FALSE(box->isChecked());
  // Anywhere in its box, not only on the square and the words.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, 2));
  EXPECT_TRUE(box->isChecked());
  auto* startStop = C<QPushButton>("StartStopButton");
  Tap(startStop);
  EXPECT_EQ(startStop->text(), QStringLiteral("Abbruch"));
  Tap(startStop);
  EXPECT_EQ(startStop->text(), QStringLiteral("Simulation"));
  Tap(C<QPushButton>("ResetButton"));
  // The second tap on the start button has ended the run, so no tick disturbs this exact
  // comparison.
  EXPECT_EQ(window.Scene().Angle, StartAngle);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, TouchLayout, testing::ValuesIn(Touches),
                         [](const testing::TestParamInfo<TouchCase>& touch) { return touch.param.Name; });

// A device turned back and forth: the window's own layout comes back exactly, and
// nothing the user has is lost on the way.
TEST(TouchLayoutTurned, KeepsWhatIsTypedTheCurveAndTheRunningClockAndComesBackExactly)
{
  TMainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  std::vector<std::pair<QWidget*, QRect>> own;
  // findChildren also returns nested widgets, so the arrows inside each TUpDown are recorded too,
  // each relative to its parent.
  for (QWidget* widget : window.findChildren<QWidget*>()) own.emplace_back(widget, widget->geometry());
  const QFont ownFont = window.findChild<QLabel*>(QStringLiteral("SizeLabel"))->font();
  window.findChild<QLineEdit*>(QStringLiteral("OffsetField"))->setText(QStringLiteral("12"));
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("StartStopButton")), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.Scene().Trace.Count() > 20; }));

  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  for (const TouchCase& turn : Touches) {
    SCOPED_TRACE(turn.Name);
    // Taken anew for each turn. If it is 21, the wait needs at least 27 samples, which shows that
    // the clock still ticks and the curve goes on growing after the turn.
    const int before = window.Scene().Trace.Count();
    window.resize(WindowSizeFor(turn.Asked, turn.Width));
    window.LayOut(turn.Asked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Scene().Trace.Count() > before + 5; }));
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("OffsetField"))->text(), QStringLiteral("12"));
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("StartStopButton"))->text(), QStringLiteral("Abbruch"));
  }
  window.resize(TMainWindow::ClientSize);
  window.LayOut({});
  // The pointers date from before the first turn, so LayOut has to move the existing widgets and
  // not replace them.
  for (const auto& [widget, geometry] : own) EXPECT_EQ(widget->geometry(), geometry) << widget->objectName().toStdString();
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("SizeLabel"))->font(), ownFont);
  // In the window's own layout the up arrow is back at the top of its pair, not beside the other
  // as on a touch screen.
  EXPECT_EQ(window.findChild<TUpDown*>(QStringLiteral("SizeArrows"))->findChild<QWidget*>(QStringLiteral("up"))->y(), 0);
  EXPECT_TRUE(window.findChild<QTimer*>(QStringLiteral("AnimationTimer"))->isActive());
}

}  // namespace
