// SPDX-License-Identifier: GPL-3.0-or-later
// The window minimised: the animation goes on unseen, and the picture seen again is exact.
// Run on Qt's X11 platform under a window manager by hidden_test.sh, where minimising is real.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "animation_clock.h"
#include "canvas.h"
#include "frame.h"
#include "main_window.h"
#include "paint_box.h"
#include "visibility.h"
#include "shown_picture.h"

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
  auto* visibility = window.findChild<TVisibility*>(QStringLiteral("DrawingAreaVisibility"));
  for (int tick = 0; tick < 20; ++tick) window.Tick();

  window.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !visibility->CanBeSeen(); }));
  const QImage shown = ShownPicture(*paintBox);
  const TScene before = window.Scene();
  // Past the end of the pass: the restart happens unseen.
  for (int tick = 0; tick < 500; ++tick) window.Tick();
  EXPECT_EQ(ShownPicture(*paintBox), shown);
  TScene unseen = before;
  const TFrameControls controls{{70, 4, 50}, true, true};
  for (int tick = 0; tick < 500; ++tick) {
    unseen.Angle = AdvanceAngle(unseen.Angle);
    SkipFrame(unseen, controls, paintBox->width(), paintBox->height());
  }
  EXPECT_EQ(window.Scene().Angle, unseen.Angle);
  EXPECT_EQ(window.Scene().Trace.Count(), unseen.Trace.Count());

  window.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return visibility->CanBeSeen(); }));
  for (int tick = 0; tick < 3; ++tick) {
    const QImage image = PlainNextTick(window, *paintBox, controls);
    window.Tick();
    EXPECT_EQ(ShownPicture(*paintBox), image) << "tick " << tick;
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
  auto* visibility = window.findChild<TVisibility*>(QStringLiteral("DrawingAreaVisibility"));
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

  QSignalSpy seenAgain(visibility, &TVisibility::SeenAgain);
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
  EXPECT_EQ(ShownPicture(*paintBox), image);

  // Stopped while unseen, it ticks every 10 ms once started again.
  window.StartOrStop();
  window.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return timer->interval() == TAnimationClock::UnseenWakeupInterval; }));
  window.StartOrStop();
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(timer->interval(), TAnimationClock::TickInterval);
}

}  // namespace
