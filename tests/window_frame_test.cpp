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

#include "canvas.h"
#include "contrast.h"
#include "form1.h"
#include "frame.h"
#include "paint_box.h"

namespace {

QRect GeometryOf(const QWidget& form, const char* name)
{
  const auto* widget = form.findChild<QWidget*>(QString::fromLatin1(name));
  return widget != nullptr ? widget->geometry() : QRect();
}

// The system shows the window maximised: the drawing area takes the size and the frames
// are drawn at it, the panel stays along the bottom, the trace keeps its creation size;
// shown normally again, the window is back at its one size.
TEST(WindowFrame, MaximisedBySystemTheDrawingAreaFollows)
{
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QSize screen = form.screen()->availableGeometry().size();
  ASSERT_NE(screen, QSize(1006, 560));
  form.setWindowState(Qt::WindowMaximized);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry().size() == screen; }));
  const QSize size = form.size();
  EXPECT_EQ(GeometryOf(form, "PaintBox1"), QRect(0, 0, size.width(), size.height() - 63));
  EXPECT_EQ(GeometryOf(form, "Panel1"), QRect(0, size.height() - 63, size.width(), 63));
  form.Timer1Timer();
  const auto* paintBox = form.findChild<TPaintBox*>(QStringLiteral("PaintBox1"));
  EXPECT_EQ(paintBox->Picture().deviceIndependentSize().toSize(), paintBox->size());
  EXPECT_EQ(Scene.Trace.TraceLimit, 1596);
  EXPECT_EQ(Scene.Trace.Storage.size(), 1606u);

  form.setWindowState(Qt::WindowNoState);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == QSize(1006, 560); }));
  EXPECT_EQ(GeometryOf(form, "PaintBox1"), QRect(0, 0, 1006, 497));
  EXPECT_EQ(GeometryOf(form, "Panel1"), QRect(0, 497, 1006, 63));
  EXPECT_EQ(form.minimumSize(), QSize(1006, 560));
  EXPECT_EQ(form.maximumSize(), QSize(1006, 560));
}

class OwnTitleBar : public testing::Test {
protected:
  void SetUp() override
  {
    UseOwnTitleBar(&form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  QWidget* Bar() const { return form.findChild<QWidget*>(QStringLiteral("TitleBar")); }

  TForm1 form;
};

// The strip sits above the window's own 1006 x 560, which it leaves as it was; the
// window is frameless and sets no size limits for a compositor to trip over.
TEST_F(OwnTitleBar, SitsAboveTheWindowsContents)
{
  ASSERT_NE(Bar(), nullptr);
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(form.size(), QSize(1006, 590));
  EXPECT_EQ(Bar()->geometry(), QRect(0, 0, 1006, 30));
  EXPECT_EQ(GeometryOf(form, "PaintBox1"), QRect(0, 30, 1006, 497));
  EXPECT_EQ(GeometryOf(form, "Panel1"), QRect(0, 527, 1006, 63));
  EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  const auto* title = Bar()->findChild<QLabel*>(QStringLiteral("TitleBarTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Kantenroller"));
  EXPECT_GE(TextContrast(form.grab().toImage(), title->geometry()), 4.5);
}

// A double click maximises nothing; the close button closes the window as the system's
// close does, releasing the trace.
TEST_F(OwnTitleBar, OffersCloseOnly)
{
  QTest::mouseDClick(Bar(), Qt::LeftButton, {}, QPoint(300, 15));
  EXPECT_EQ(form.windowState(), Qt::WindowNoState);
  EXPECT_EQ(form.size(), QSize(1006, 590));
  EXPECT_EQ(Bar()->findChildren<QToolButton*>().size(), 1);
  auto* close = Bar()->findChild<QToolButton*>(QStringLiteral("TitleBarClose"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(Scene.Trace.TraceReleased());
}

// Full screen is the whole screen: the strip goes, the drawing area takes its place.
TEST_F(OwnTitleBar, HiddenOnFullScreen)
{
  form.setWindowState(Qt::WindowFullScreen);
  const QSize screen = form.screen()->geometry().size();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == screen; }));
  EXPECT_FALSE(Bar()->isVisible());
  EXPECT_EQ(GeometryOf(form, "PaintBox1"), QRect(0, 0, screen.width(), screen.height() - 63));
  form.setWindowState(Qt::WindowNoState);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == QSize(1006, 590); }));
  EXPECT_TRUE(Bar()->isVisible());
  EXPECT_EQ(GeometryOf(form, "PaintBox1"), QRect(0, 30, 1006, 497));
}

}  // namespace

namespace {

// The picture the plain path draws for the scene's next tick, without changing the scene.
QImage PlainNextTick(const TPaintBox& paintBox, const TFrameControls& controls)
{
  TScene plain = Scene;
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
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* paintBox = form.findChild<TPaintBox*>(QStringLiteral("PaintBox1"));
  for (int tick = 0; tick < 20; ++tick) form.Timer1Timer();

  form.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !paintBox->CanBeSeen(); }));
  const qint64 shown = paintBox->Picture().cacheKey();
  const TScene before = Scene;
  // Past the end of the pass: the restart happens unseen.
  for (int tick = 0; tick < 500; ++tick) form.Timer1Timer();
  EXPECT_EQ(paintBox->Picture().cacheKey(), shown);
  TScene unseen = before;
  const TFrameControls controls{u"70", u"4", u"50", true, true};
  for (int tick = 0; tick < 500; ++tick) {
    unseen.Angle = AdvanceAngle(unseen.Angle);
    SkipFrame(unseen, controls, paintBox->width(), paintBox->height());
  }
  EXPECT_EQ(Scene.Angle, unseen.Angle);
  EXPECT_EQ(Scene.Trace.TraceCount, unseen.Trace.TraceCount);

  form.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return paintBox->CanBeSeen(); }));
  for (int tick = 0; tick < 3; ++tick) {
    const QImage image = PlainNextTick(*paintBox, controls);
    form.Timer1Timer();
    EXPECT_EQ(paintBox->Picture(), image) << "tick " << tick;
  }
}

// Minimised while animating, the timer wakes rarely and each wakeup runs the ticks due
// since, so that the animation keeps its pace; seen again, it ticks every 10 ms and the
// picture is the exact one.
TEST(HiddenWindow, UnseenTicksComeInBatchesThatKeepThePace)
{
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* paintBox = form.findChild<TPaintBox*>(QStringLiteral("PaintBox1"));
  auto* timer = form.findChild<QTimer*>(QStringLiteral("Timer1"));
  form.Button1Click();
  ASSERT_TRUE(timer->isActive());

  form.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return timer->interval() == TForm1::UnseenWakeupInterval; }));
  QElapsedTimer unseen;
  unseen.start();
  const qint64 ticksBefore = form.TickCount();
  int wakeups = 0;
  QObject::connect(timer, &QTimer::timeout, &form, [&wakeups] { ++wakeups; });
  QTest::qWait(600);
  const qint64 unseenTicks = form.TickCount() - ticksBefore;
  EXPECT_LE(unseenTicks, unseen.elapsed() / TForm1::TickInterval + 1);
  EXPECT_LE(wakeups * 5, unseenTicks) << wakeups << " wakeups";
  const qint64 beforeShown = unseen.elapsed();

  QSignalSpy seenAgain(paintBox, &TPaintBox::SeenAgain);
  form.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return timer->interval() == TForm1::TickInterval; }));
  form.Button1Click();
  EXPECT_GE(seenAgain.count(), 1);
  // Seen again, the ticks due while unseen have all run.
  EXPECT_GE(form.TickCount() - ticksBefore, beforeShown / TForm1::TickInterval - 1);
  EXPECT_FALSE(timer->isActive());

  const TFrameControls controls{u"70", u"4", u"50", true, true};
  const QImage image = PlainNextTick(*paintBox, controls);
  form.Timer1Timer();
  EXPECT_EQ(paintBox->Picture(), image);

  // Stopped while unseen, it ticks every 10 ms once started again.
  form.Button1Click();
  form.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return timer->interval() == TForm1::UnseenWakeupInterval; }));
  form.Button1Click();
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(timer->interval(), TForm1::TickInterval);
}

}  // namespace
