// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

/// What Qt and the window system cost alone, for the benchmarks to compare the program
/// with: a bare window of the given size in which a 160 x 160 square moves on every tick
/// of the program's 10 ms timer, only the changed part repainted.
class BareWindow : public QWidget {
public:
  explicit BareWindow(const QSize& size)
  {
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      ++Ticks;
      const QRect before = Square();
      x_ = (x_ + 2) % (width() - 160);
      repaint(before | Square());
    });
  }
  void Start() { timer_.start(); }
  void Stop() { timer_.stop(); }
  long Ticks = 0;

protected:
  void paintEvent(QPaintEvent* event) override
  {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.fillRect(Square(), QColor(255, 255, 192));
  }

private:
  [[nodiscard]] QRect Square() const { return {x_, 200, 160, 160}; }
  QTimer timer_;
  int x_ = 0;
};
