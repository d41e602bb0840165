// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt costs alone in the browser, for web_cpu.mjs to compare the page with: a bare
// window of the page's size in which a 160 x 160 square moves on every tick of the same
// 10 ms timer, only the changed part repainted (as animation_bench's bare window).
#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
public:
  BareWindow()
  {
    setFixedSize(1006, 560);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      const QRect before = Square();
      x_ = (x_ + 2) % (width() - 160);
      repaint(before | Square());
    });
    timer_.start();
  }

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

}  // namespace

int main(int argc, char** argv)
{
  // The browser's event loop outlives main: both are left to it.
  auto* application = new QApplication(argc, argv);
  auto* window = new BareWindow;
  window->showFullScreen();
  return application->exec();
}
