// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_clock.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <vector>

namespace {

// Steps TAnimationClock through scripted times and checks how many ticks come out, which of them
// asks to be shown and what interval the timer is left with. In the first test a table drives
// this: a step sets the time and whether the frames can be seen, calls Wake, SeenAgain or Stop,
// and compares the result. The steps of a case share one clock, so a later step depends on what
// the earlier ones ran. The second test covers the tick count and the running state.
enum class Event { Wake, SeenAgain, Stop };

struct Step {
  qint64 at;  // milliseconds on the clock's time
  bool seen;  // whether the frames can be seen then
  Event event;
  int ticks;     // the ticks it must raise
  int interval;  // the timer's interval after it
};

struct ClockCase {
  const char* name;
  std::vector<Step> steps;
};

constexpr int Fast = TAnimationClock::TickInterval;
constexpr int Slow = TAnimationClock::UnseenWakeupInterval;

// Each case drives the clock's wakeups by hand on a clock of its own, the way its timer
// and the drawing area would.
TEST(AnimationClock, PacesTicksSeenAndUnseen)
{
  // Ticks fall due at multiples of 10 ms from Start, so a late wakeup keeps its remainder: after
  // 110 comes 215 with 10 ticks (120 to 210), then 260 with 5 (220 to 260), although just 45 ms
  // lie between those two. Ticks dropped in a stall stay dropped: 5010 runs 100 and 5110 runs 10.
  const ClockCase cases[] = {
      {"seen: one tick per wakeup",
       {{10, true, Event::Wake, 1, Fast}, {20, true, Event::Wake, 1, Fast}}},
      {"unseen: it slows down and runs the ticks due in batches",
       {{10, false, Event::Wake, 1, Slow},
        {110, false, Event::Wake, 10, Slow},
        {215, false, Event::Wake, 10, Slow},
        {260, false, Event::Wake, 5, Slow}}},
      {"seen again: the ticks due run at once, then one per wakeup",
       {{10, false, Event::Wake, 1, Slow},
        {77, true, Event::SeenAgain, 6, Fast},
        {87, true, Event::Wake, 1, Fast}}},
      {"seen again between wakeups: the next wakeup catches up",
       {{10, false, Event::Wake, 1, Slow},
        {110, true, Event::Wake, 10, Fast},
        {120, true, Event::SeenAgain, 0, Fast}}},
      {"a stall of over a second runs one second's ticks and drops the rest",
       {{10, false, Event::Wake, 1, Slow},
        {5010, false, Event::Wake, 100, Slow},
        {5110, true, Event::Wake, 10, Fast}}},
      {"seen, waking late: the ticks due since the last wakeup",
       {{25, true, Event::Wake, 2, Fast},
        {30, true, Event::Wake, 1, Fast},
        {67, true, Event::Wake, 3, Fast}}},
      {"seen, waking a hair early: one tick all the same, counted against the next",
       {{9, true, Event::Wake, 1, Fast},
        {20, true, Event::Wake, 1, Fast},
        {35, true, Event::Wake, 1, Fast},
        {40, true, Event::Wake, 1, Fast}}},
      {"a stall while seen runs one second's ticks and drops the rest",
       {{10, true, Event::Wake, 1, Fast},
        {2010, true, Event::Wake, 100, Fast},
        {2020, true, Event::Wake, 1, Fast}}},
      {"stopped while unseen: it starts again at its own pace",
       {{10, false, Event::Wake, 1, Slow},
        {50, false, Event::Stop, 0, Fast},
        {300, true, Event::SeenAgain, 0, Fast}}},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    qint64 now = 0;
    bool seen = true;
    // The clock reads both variables through references, so changing them moves its time and its
    // visibility. They are declared before it and thus outlive it.
    TAnimationClock clock([&seen] { return seen; }, nullptr, [&now] { return now; });
    // Whether each tick of the step was to be shown.
    std::vector<bool> shown;
    QObject::connect(&clock, &TAnimationClock::Tick, [&shown](bool show) { shown.push_back(show); });
    clock.Start();
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.at);
      now = step.at;
      seen = step.seen;
      shown.clear();
      switch (step.event) {
      case Event::Wake: clock.Wake(); break;
      case Event::SeenAgain: clock.SeenAgain(); break;
      case Event::Stop: clock.Stop(); break;
      }
      EXPECT_EQ(std::ssize(shown), step.ticks);
      // Only the last tick of a wakeup shows its frame.
      for (std::size_t tick = 0; tick < shown.size(); ++tick)
        EXPECT_EQ(shown[tick], tick + 1 == shown.size()) << "tick " << tick;
      EXPECT_EQ(clock.Interval(), step.interval);
    }
  }
}

TEST(AnimationClock, CountsItsTicksAndStops)
{
  qint64 now = 0;
  TAnimationClock clock([] { return true; }, nullptr, [&now] { return now; });
  EXPECT_FALSE(clock.Running());
  clock.Start();
  EXPECT_TRUE(clock.Running());
  // The time stays at 0, yet a wakeup while seen runs one tick, so three wakeups count three.
  for (int i = 0; i < 3; ++i) clock.Wake();
  EXPECT_EQ(clock.TickCount(), 3);
  clock.Stop();
  EXPECT_FALSE(clock.Running());
  EXPECT_EQ(clock.Interval(), TAnimationClock::TickInterval);
}

}  // namespace
