// SPDX-License-Identifier: GPL-3.0-or-later
#include "title_bar.h"
#include "window_frame.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "contrast.h"
#include "main_window.h"
#include "paint_box.h"
#include "shown_picture.h"

namespace {

QRect GeometryOf(const QWidget& window, const char* name)
{
  const auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
  return widget != nullptr ? widget->geometry() : QRect();
}

// The system shows the window maximised: the drawing area takes the size and the frames
// are drawn at it, the panel stays along the bottom, the trace keeps its creation size;
// shown normally again, the window is back at its one size.
TEST(WindowFrame, MaximisedBySystemTheDrawingAreaFollows)
{
  TMainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QSize screen = window.screen()->availableGeometry().size();
  ASSERT_NE(screen, QSize(1006, 560));
  window.setWindowState(Qt::WindowMaximized);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().size() == screen; }));
  const QSize size = window.size();
  EXPECT_EQ(GeometryOf(window, "DrawingArea"), QRect(0, 0, size.width(), size.height() - 63));
  EXPECT_EQ(GeometryOf(window, "ControlPanel"), QRect(0, size.height() - 63, size.width(), 63));
  window.Tick();
  const auto* paintBox = window.findChild<TPaintBox*>(QStringLiteral("DrawingArea"));
  EXPECT_EQ(ShownPicture(*paintBox).deviceIndependentSize().toSize(), paintBox->size());
  EXPECT_EQ(window.Scene().Trace.Limit(), 1596);
  EXPECT_EQ(window.Scene().Trace.Capacity(), 1606u);

  window.setWindowState(Qt::WindowNoState);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(1006, 560); }));
  EXPECT_EQ(GeometryOf(window, "DrawingArea"), QRect(0, 0, 1006, 497));
  EXPECT_EQ(GeometryOf(window, "ControlPanel"), QRect(0, 497, 1006, 63));
  EXPECT_EQ(window.minimumSize(), QSize(1006, 560));
  EXPECT_EQ(window.maximumSize(), QSize(1006, 560));
}

class OwnTitleBar : public testing::Test {
protected:
  void SetUp() override
  {
    UseOwnTitleBar(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QWidget* Bar() const { return window.findChild<QWidget*>(QStringLiteral("TitleBar")); }

  TMainWindow window;
};

// The strip sits above the window's own 1006 x 560, which it leaves as it was; the
// window is frameless and sets no size limits for a compositor to trip over.
TEST_F(OwnTitleBar, SitsAboveTheWindowsContents)
{
  ASSERT_NE(Bar(), nullptr);
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(window.size(), QSize(1006, 590));
  EXPECT_EQ(Bar()->geometry(), QRect(0, 0, 1006, 30));
  EXPECT_EQ(GeometryOf(window, "DrawingArea"), QRect(0, 30, 1006, 497));
  EXPECT_EQ(GeometryOf(window, "ControlPanel"), QRect(0, 527, 1006, 63));
  EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  const auto* title = Bar()->findChild<QLabel*>(QStringLiteral("TitleBarTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Kantenroller"));
  EXPECT_GE(TextContrast(window.grab().toImage(), title->geometry()), 4.5);
}

// A double click maximises nothing; the close button closes the window as the system's
// close does, releasing the trace.
TEST_F(OwnTitleBar, OffersCloseOnly)
{
  QTest::mouseDClick(Bar(), Qt::LeftButton, {}, QPoint(300, 15));
  EXPECT_EQ(window.windowState(), Qt::WindowNoState);
  EXPECT_EQ(window.size(), QSize(1006, 590));
  EXPECT_EQ(Bar()->findChildren<QToolButton*>().size(), 1);
  auto* close = Bar()->findChild<QToolButton*>(QStringLiteral("TitleBarClose"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.Scene().Trace.Released());
}

// Full screen is the whole screen: the strip goes, the drawing area takes its place.
TEST_F(OwnTitleBar, HiddenOnFullScreen)
{
  window.setWindowState(Qt::WindowFullScreen);
  const QSize screen = window.screen()->geometry().size();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == screen; }));
  EXPECT_FALSE(Bar()->isVisible());
  EXPECT_EQ(GeometryOf(window, "DrawingArea"), QRect(0, 0, screen.width(), screen.height() - 63));
  window.setWindowState(Qt::WindowNoState);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(1006, 590); }));
  EXPECT_TRUE(Bar()->isVisible());
  EXPECT_EQ(GeometryOf(window, "DrawingArea"), QRect(0, 30, 1006, 497));
}

}  // namespace
