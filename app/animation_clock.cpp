// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_clock.h"

#include <algorithm>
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
  timer_->start();
}

void TAnimationClock::Stop()
{
  timer_->stop();
  unseenSince_.reset();
  timer_->setInterval(TickInterval);
}

void TAnimationClock::SeenAgain()
{
  if (unseenSince_) RunDueTicks();
}

void TAnimationClock::Wake()
{
  if (unseenSince_) {
    RunDueTicks();
    return;
  }
  RaiseTick();
  // Nobody sees the frames: a hundred wakeups a second would be spent on nothing.
  if (!canBeSeen_()) {
    unseenSince_ = now_();
    unseenTicks_ = 0;
    // Changing the interval of a running timer restarts it from now.
    timer_->setInterval(UnseenWakeupInterval);
  }
}

void TAnimationClock::RaiseTick()
{
  ++ticks_;
  emit Tick();
}

void TAnimationClock::RunDueTicks()
{
  // The ticks keep their pace on average: as many as have fallen due since the timer
  // slowed down. Once the frames can be seen, the last of them draws all of it.
  const qint64 due = (now_() - *unseenSince_) / TickInterval - unseenTicks_;
  const qint64 run = std::min<qint64>(due, MaxTicksPerWakeup);
  for (qint64 tick = 0; tick < run; ++tick) RaiseTick();
  unseenTicks_ += due;
  if (canBeSeen_()) {
    unseenSince_.reset();
    timer_->setInterval(TickInterval);
  }
}
