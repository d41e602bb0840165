// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "main_window.h"
#include "panel_layout.h"
#include "paint_box.h"
#include "spin_arrows.h"
#include "shown_picture.h"

namespace {

// The sizes the page is given are the window's own.
TEST(PanelSizes, TheWindowsAndItsPicturesOwn)
{
  TMainWindow window;
  EXPECT_EQ(QSize(OwnWindowSize.Width, OwnWindowSize.Height), TMainWindow::ClientSize);
  EXPECT_EQ(QSize(PictureSize.Width, PictureSize.Height),
            window.findChild<TPaintBox*>(QStringLiteral("DrawingArea"))->size());
}

// The window at the size the page gives it for a layout (web/index.html), laid out so.
QSize WindowSizeFor(const TPageLayout& asked)
{
  const TPanelSize panel = PanelSize(asked.Pointer, asked.Columns);
  const auto pixels = [&](int css) { return int(std::ceil(css / asked.CssPixel)) + 1; };
  if (asked.Panel == TPanelPlace::Below) return {std::max(1006, pixels(panel.Width)), 497 + pixels(panel.Height)};
  return {1006 + pixels(panel.Width), std::max(497, pixels(panel.Height))};
}

struct TouchCase {
  const char* Name;
  TPageLayout Asked;
};

// As the page lays them out: a phone upright and on its side, a tablet on its side, a
// laptop zoomed to 200 %, with their factors; and where the letters round up the most, just
// under one CSS pixel per pixel with a mouse and just under two with a finger.
const TouchCase Touches[] = {
    {"PhoneUpright", {TPanelPlace::Below, 1, TPointer::Coarse, 0.40566570606332036}},
    {"PhoneOnItsSide", {TPanelPlace::Beside, 1, TPointer::Coarse, 0.5980513544828936}},
    {"TabletOnItsSide", {TPanelPlace::Below, 3, TPointer::Coarse, 1.0173}},
    {"LaptopZoomed", {TPanelPlace::Below, 2, TPointer::Fine, 0.5628}},
    {"MouseLettersRoundedUp", {TPanelPlace::Beside, 1, TPointer::Fine, 0.999}},
    {"FingerLettersRoundedUp", {TPanelPlace::Below, 6, TPointer::Coarse, 1.99}},
};

class PageLayout : public testing::TestWithParam<TouchCase> {
protected:
  void SetUp() override
  {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(WindowSizeFor(GetParam().Asked));
    window.LayOut(GetParam().Asked);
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
    const QRect box(widget->mapTo(&window, QPoint()), widget->size());
    const double f = GetParam().Asked.CssPixel;
    return {box.x() * f, box.y() * f, box.width() * f, box.height() * f};
  }
  // WCAG 2.2's least target for the pointer: a finger's (2.5.5) or a mouse's (2.5.8).
  int LeastTarget() const { return GetParam().Asked.Pointer == TPointer::Coarse ? 44 : 24; }
  void Tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

  TMainWindow window;
};

TEST_P(PageLayout, ThePictureKeepsItsSizePlaceAndPixels)
{
  EXPECT_EQ(Area()->geometry(), QRect(0, 0, 1006, 497));
  // The window in its own layout, after as many frames.
  TMainWindow own;
  own.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&own));
  auto* ownArea = own.findChild<TPaintBox*>(QStringLiteral("DrawingArea"));
  while (own.Scene().Trace.Count() < window.Scene().Trace.Count()) ownArea->repaint();
  EXPECT_EQ(own.Scene().Trace.Count(), window.Scene().Trace.Count());
  EXPECT_EQ(ShownPicture(*Area()), ShownPicture(*ownArea));
}

TEST_P(PageLayout, EveryControlATargetWithTextsOfSixteenCssPixels)
{
  const QRectF whole(0, 0, window.width() * GetParam().Asked.CssPixel,
                       window.height() * GetParam().Asked.CssPixel);
  const QRectF picture = Css(Area());
  for (const char* name : {"SizeField", "CornersField", "OffsetField", "ShowCurveBox", "ShowPolygonBox",
                           "StartStopButton", "ResetButton"}) {
    SCOPED_TRACE(name);
    const QWidget* control = C<QWidget>(name);
    const QRectF box = Css(control);
    EXPECT_GE(box.width(), LeastTarget());
    EXPECT_GE(box.height(), LeastTarget());
    EXPECT_TRUE(whole.contains(box));
    EXPECT_FALSE(box.intersects(picture));
    EXPECT_GE(control->font().pixelSize() * GetParam().Asked.CssPixel, 16);
  }
  for (const char* name : {"SizeArrows", "CornersArrows", "OffsetArrows"}) {
    for (const char* arrow : {"up", "down"}) {
      SCOPED_TRACE(std::string(name) + " " + arrow);
      const QRectF box = Css(C<TSpinArrows>(name)->findChild<QWidget*>(QString::fromLatin1(arrow)));
      EXPECT_GE(box.width(), LeastTarget());
      EXPECT_GE(box.height(), LeastTarget());
    }
  }
  for (const char* name : {"SizeLabel", "CornersLabel", "OffsetLabel"}) {
    SCOPED_TRACE(name);
    EXPECT_GE(C<QLabel>(name)->font().pixelSize() * GetParam().Asked.CssPixel, 16);
  }
}

// Each word whole in its box, the letters rounded up to the window's pixels as they are at
// the most CSS pixels a window pixel is shown at. Only where the font has letters of their
// own widths: Wine's fallback, without Windows' fonts, gives every letter the same width.
TEST_P(PageLayout, EveryWordFitsItsBox)
{
  const QFontMetrics metrics = C<QLabel>("OffsetLabel")->fontMetrics();
  if (metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W')))
    GTEST_SKIP() << "the font's letters are all as wide";
  for (const char* name : {"SizeLabel", "CornersLabel", "OffsetLabel"}) {
    SCOPED_TRACE(name);
    const QLabel* label = C<QLabel>(name);
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
  }
  // A button's words inside its frame and margins, as the style sizes it.
  for (const char* name : {"StartStopButton", "ResetButton"}) {
    SCOPED_TRACE(name);
    auto* button = C<QPushButton>(name);
    const QString longest = QStringLiteral("Zurücksetzen");
    EXPECT_LE(button->fontMetrics().horizontalAdvance(longest) + 8, button->width());
  }
  for (const char* name : {"ShowCurveBox", "ShowPolygonBox"}) {
    SCOPED_TRACE(name);
    auto* box = C<QCheckBox>(name);
    const QStyle* style = box->style();
    const int words = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                      box->fontMetrics().horizontalAdvance(box->text());
    EXPECT_LE(words, box->width());
  }
}

TEST_P(PageLayout, ATapAtEachControlsCentreDoesWhatItsClickDoes)
{
  auto* size = C<QLineEdit>("SizeField");
  auto* arrows = C<TSpinArrows>("SizeArrows");
  Tap(arrows->findChild<QWidget*>(QStringLiteral("up")));
  EXPECT_EQ(size->text(), QStringLiteral("71"));
  Tap(arrows->findChild<QWidget*>(QStringLiteral("down")));
  Tap(arrows->findChild<QWidget*>(QStringLiteral("down")));
  EXPECT_EQ(size->text(), QStringLiteral("69"));
  // Side by side, the one that lowers is on the left.
  EXPECT_LT(arrows->findChild<QWidget*>(QStringLiteral("down"))->x(),
            arrows->findChild<QWidget*>(QStringLiteral("up"))->x());
  auto* box = C<QCheckBox>("ShowPolygonBox");
  Tap(box);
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
  EXPECT_EQ(window.Scene().Angle, StartAngle);
}

INSTANTIATE_TEST_SUITE_P(Screens, PageLayout, testing::ValuesIn(Touches),
                         [](const testing::TestParamInfo<TouchCase>& touch) { return touch.param.Name; });

// A device turned back and forth: the window's own layout comes back exactly, and
// nothing the user has is lost on the way.
TEST(PageLayoutTurned, KeepsWhatIsTypedTheCurveAndTheRunningClockAndComesBackExactly)
{
  TMainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  std::vector<std::pair<QWidget*, QRect>> own;
  for (QWidget* widget : window.findChildren<QWidget*>()) own.emplace_back(widget, widget->geometry());
  const QFont ownFont = window.findChild<QLabel*>(QStringLiteral("SizeLabel"))->font();
  window.findChild<QLineEdit*>(QStringLiteral("OffsetField"))->setText(QStringLiteral("12"));
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("StartStopButton")), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.Scene().Trace.Count() > 20; }));

  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  for (const TouchCase& turn : Touches) {
    SCOPED_TRACE(turn.Name);
    const int before = window.Scene().Trace.Count();
    window.resize(WindowSizeFor(turn.Asked));
    window.LayOut(turn.Asked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Scene().Trace.Count() > before + 5; }));
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("OffsetField"))->text(), QStringLiteral("12"));
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("StartStopButton"))->text(), QStringLiteral("Abbruch"));
  }
  window.resize(TMainWindow::ClientSize);
  window.LayOut({});
  for (const auto& [widget, geometry] : own) EXPECT_EQ(widget->geometry(), geometry) << widget->objectName().toStdString();
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("SizeLabel"))->font(), ownFont);
  EXPECT_EQ(window.findChild<TSpinArrows*>(QStringLiteral("SizeArrows"))->findChild<QWidget*>(QStringLiteral("up"))->y(), 0);
  EXPECT_TRUE(window.findChild<QTimer*>(QStringLiteral("AnimationTimer"))->isActive());
}

}  // namespace
