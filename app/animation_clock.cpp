// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_clock.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QElapsedTimer>

TAnimationClock::TAnimationClock(std::function<bool()> canBeSeen, QObject* parent,
                                 std::function<qint64()> now)
    : QObject(parent),
      timer_(new QTimer(this)),
      canBeSeen_(std::move(canBeSeen)),
      now_(std::move(now))
{
  if (!now_) {
    now_ = [clock = std::make_shared<QElapsedTimer>()] {
      if (!clock->isValid()) clock->start();
      return clock->elapsed();
    };
  }
  timer_->setObjectName(QStringLiteral("AnimationTimer"));
  timer_->setInterval(TickInterval);
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, &TAnimationClock::Wake);
}

void TAnimationClock::Start()
{
  // Read before the timer starts, so that its first wakeup finds a tick due.
  since_ = now_();
  counted_ = 0;
  timer_->start();
}

void TAnimationClock::Stop()
{
  timer_->stop();
  timer_->setInterval(TickInterval);
}

void TAnimationClock::SeenAgain()
{
  if (Running() && Slowed()) RunDueTicks(false);
}

void TAnimationClock::Wake()
{
  RunDueTicks(!Slowed());
}

void TAnimationClock::RunDueTicks(bool atLeastOne)
{
  const qint64 due = (now_() - since_) / TickInterval - counted_;
  qint64 run = atLeastOne ? std::max<qint64>(due, 1) : due;
  if (run > MaxTicksPerWakeup) {
    run = MaxTicksPerWakeup;
    since_ = now_();
    counted_ = 0;
  } else {
    // A tick run ahead of the clock (a wakeup a hair early) counts against the next.
    counted_ += std::max<qint64>(run, 0);
  }
  // Whether the frames can be seen is asked once: the last tick's frame is shown, or,
  // unseen, skipped like the others.
  const bool seen = canBeSeen_();
  for (qint64 tick = 1; tick <= run; ++tick) {
    ++ticks_;
    emit Tick(tick == run);
  }
  // Nobody sees the frames: a hundred wakeups a second would be spent on nothing.
  // Changing the interval of a running timer restarts it from now.
  if (!Running()) return;
  if (!seen && !Slowed())
    timer_->setInterval(UnseenWakeupInterval);
  else if (seen && Slowed())
    timer_->setInterval(TickInterval);
}
