// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QTimer>

/// The animation's pace: while running, a tick every TickInterval milliseconds. While
/// nobody can see the ticks' frames it wakes only every UnseenWakeupInterval and runs the
/// ticks fallen due since; seen again, it runs those due at once and ticks as before.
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
  /// The timer's wakeup: one tick, or while unseen the ticks due.
  void Wake();

signals:
  void Tick();

private:
  void RaiseTick();
  void RunDueTicks();

  QTimer* timer_;
  std::function<bool()> canBeSeen_;
  std::function<qint64()> now_;
  // When the timer last slowed down for unseen frames, none while it ticks every
  // TickInterval; the ticks fallen due since then that were counted.
  std::optional<qint64> unseenSince_;
  qint64 unseenTicks_ = 0;
  qint64 ticks_ = 0;
};
