// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "system.h"

using namespace std::chrono_literals;

// Each case runs in a child process of its own: the guard ends the whole process.
class TeardownGuard : public testing::Test {
protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TeardownGuard, EndsATeardownThatHangsWithTheLoopsCode)
{
  EXPECT_EXIT(
      {
        EndIfTeardownHangs(3, 50ms);
        // A teardown stuck for good, bounded so that a guard that never fires fails.
        std::this_thread::sleep_for(60s);
        std::exit(1);
      },
      testing::ExitedWithCode(3), "");
}

TEST_F(TeardownGuard, LeavesATeardownThatEndsByItselfAlone)
{
  EXPECT_EXIT(
      {
        EndIfTeardownHangs(3, 1h);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}
