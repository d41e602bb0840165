// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_frame.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "animation_clock.h"
#include "canvas.h"
#include "contrast.h"
#include "main_window.h"
#include "frame.h"
#include "paint_box.h"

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
  EXPECT_EQ(paintBox->Picture().deviceIndependentSize().toSize(), paintBox->size());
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

namespace {

// The picture the plain path draws for the scene's next tick, without changing the scene.
QImage PlainNextTick(const TMainWindow& window, const TPaintBox& paintBox,
                     const TFrameControls& controls)
{
  TScene plain = window.Scene();
  plain.Angle = AdvanceAngle(plain.Angle);
  QImage image(paintBox.size(), QImage::Format_RGB32);
  TCanvas target(&image);
  DrawFrame(plain, controls, target, paintBox.width(), paintBox.height());
  return image;
}

// Minimised, the window draws nothing, yet the animation goes on: angle, samples, wrap
// and restarts as when shown. Shown again, its picture is the whole, exact one.
TEST(HiddenWindow, TicksGoOnUnseenAndTheFirstFramesSeenAreWhole)
{
  TMainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* paintBox = window.findChild<TPaintBox*>(QStringLiteral("DrawingArea"));
  for (int tick = 0; tick < 20; ++tick) window.Tick();

  window.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !paintBox->CanBeSeen(); }));
  const QImage shown = paintBox->Picture();
  const TScene before = window.Scene();
  // Past the end of the pass: the restart happens unseen.
  for (int tick = 0; tick < 500; ++tick) window.Tick();
  EXPECT_EQ(paintBox->Picture(), shown);
  TScene unseen = before;
  const TFrameControls controls{{70, 4, 50}, true, true};
  for (int tick = 0; tick < 500; ++tick) {
    unseen.Angle = AdvanceAngle(unseen.Angle);
    SkipFrame(unseen, controls, paintBox->width(), paintBox->height());
  }
  EXPECT_EQ(window.Scene().Angle, unseen.Angle);
  EXPECT_EQ(window.Scene().Trace.Count(), unseen.Trace.Count());

  window.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return paintBox->CanBeSeen(); }));
  for (int tick = 0; tick < 3; ++tick) {
    const QImage image = PlainNextTick(window, *paintBox, controls);
    window.Tick();
    EXPECT_EQ(paintBox->Picture(), image) << "tick " << tick;
  }
}

// Minimised while animating, the timer wakes rarely and each wakeup runs the ticks due
// since, so that the animation keeps its pace; seen again, it ticks every 10 ms and the
// picture is the exact one.
TEST(HiddenWindow, UnseenTicksComeInBatchesThatKeepThePace)
{
  TMainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* paintBox = window.findChild<TPaintBox*>(QStringLiteral("DrawingArea"));
  auto* timer = window.findChild<QTimer*>(QStringLiteral("AnimationTimer"));
  // The clock's own pace is the bound, however slow the machine: no more ticks than have
  // fallen due since it started (one ahead at most), counted from before it started.
  QElapsedTimer running;
  running.start();
  window.StartOrStop();
  ASSERT_TRUE(timer->isActive());

  window.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return timer->interval() == TAnimationClock::UnseenWakeupInterval; }));
  QElapsedTimer unseen;
  unseen.start();
  const qint64 ticksBefore = window.TickCount();
  int wakeups = 0;
  QObject::connect(timer, &QTimer::timeout, &window, [&wakeups] { ++wakeups; });
  QTest::qWait(600);
  const qint64 unseenTicks = window.TickCount() - ticksBefore;
  EXPECT_LE(window.TickCount(), running.elapsed() / TAnimationClock::TickInterval + 1);
  EXPECT_LE(wakeups * 5, unseenTicks) << wakeups << " wakeups";
  const qint64 beforeShown = unseen.elapsed();

  QSignalSpy seenAgain(paintBox, &TPaintBox::SeenAgain);
  window.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return timer->interval() == TAnimationClock::TickInterval; }));
  window.StartOrStop();
  EXPECT_GE(seenAgain.count(), 1);
  // Seen again, the ticks due while unseen have all run.
  EXPECT_GE(window.TickCount() - ticksBefore, beforeShown / TAnimationClock::TickInterval - 1);
  EXPECT_FALSE(timer->isActive());

  const TFrameControls controls{{70, 4, 50}, true, true};
  const QImage image = PlainNextTick(window, *paintBox, controls);
  window.Tick();
  EXPECT_EQ(paintBox->Picture(), image);

  // Stopped while unseen, it ticks every 10 ms once started again.
  window.StartOrStop();
  window.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return timer->interval() == TAnimationClock::UnseenWakeupInterval; }));
  window.StartOrStop();
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(timer->interval(), TAnimationClock::TickInterval);
}

}  // namespace
