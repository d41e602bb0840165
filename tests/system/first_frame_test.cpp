// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "first_frame.h"

namespace {

// The window exists (its icon could be set) but is not on the screen yet.
void Create(QWidget& window)
{
  window.resize(200, 100);
  static_cast<void>(window.winId());
}

void ShowAgain(QWidget& window)
{
  window.hide();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);
}

TEST(AfterFirstFrame, RunsOnceTheWindowIsOnTheScreenAndOnlyOnce)
{
  QWidget window;
  Create(window);
  int runs = 0;
  AfterFirstFrame(window.windowHandle(), [&] { ++runs; });
  QTest::qWait(100);
  EXPECT_EQ(runs, 0) << "before the window was shown";
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }));
  ShowAgain(window);
  EXPECT_EQ(runs, 1);
}

// A window started minimised shows no frame for a while.
TEST(AfterFirstFrame, RunsAtTheLatestGivenWithoutAFrame)
{
  QWidget window;
  Create(window);
  int runs = 0;
  AfterFirstFrame(window.windowHandle(), [&] { ++runs; }, std::chrono::milliseconds(50));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ShowAgain(window);
  EXPECT_EQ(runs, 1);
}

}  // namespace
