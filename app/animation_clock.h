// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

/// The animation's pace: while running, a tick every TickInterval milliseconds by the
/// clock, however late its timer wakes. A wakeup runs the ticks fallen due since the one
/// before, at least one, and only the last of them shows its frame. While nobody can see
/// the frames it wakes only every UnseenWakeupInterval; seen again, it runs those due at
/// once and wakes every TickInterval as before.
class TAnimationClock : public QObject {
  Q_OBJECT

public:
  /// Milliseconds from one tick to the next.
  static constexpr int TickInterval = 10;
  /// Milliseconds between wakeups while the frames cannot be seen.
  static constexpr int UnseenWakeupInterval = 100;
  /// The most ticks one wakeup runs: after a longer stall (a suspended machine) the rest
  /// are dropped, as a timer drops the timeouts it missed.
  static constexpr int MaxTicksPerWakeup = 1000 / TickInterval;

  /// canBeSeen tells whether the frames can be seen; now is a monotonic clock in
  /// milliseconds, the system's unless given.
  explicit TAnimationClock(std::function<bool()> canBeSeen, QObject* parent = nullptr,
                           std::function<qint64()> now = {});

  void Start();
  void Stop();
  [[nodiscard]] bool Running() const { return timer_->isActive(); }
  /// Milliseconds until the next wakeup while running.
  [[nodiscard]] int Interval() const { return timer_->interval(); }
  /// How many ticks it has raised.
  [[nodiscard]] qint64 TickCount() const { return ticks_; }

  /// The frames can be seen again: the ticks due run now.
  void SeenAgain();
  /// The timer's wakeup: the ticks due, at least one unless it woke only to catch up.
  void Wake();

signals:
  /// One step of the animation. shown: whether its frame is to be shown; of the ticks
  /// one wakeup runs, only the last one's is.
  void Tick(bool shown);

private:
  void RunDueTicks(bool atLeastOne);
  [[nodiscard]] bool Slowed() const { return timer_->interval() != TickInterval; }

  QTimer* timer_;
  std::function<bool()> canBeSeen_;
  std::function<qint64()> now_;
  // The ticks are counted from here: when the clock started, or when it last dropped the
  // ticks of a stall.
  qint64 since_ = 0;
  // The ticks since then that were run or dropped.
  qint64 counted_ = 0;
  qint64 ticks_ = 0;
};
