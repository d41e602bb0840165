// SPDX-License-Identifier: GPL-3.0-or-later
// What waits for the window's first frame on the desktop: the start-up benchmark's mark
// (bench/start_up.sh asks for it through the environment and reads it from standard
// error), and the work the program puts off until the window is on the screen.
#include <cstdio>
#include <utility>

#include "first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

// Qt paints a window and hands its pixels to the window system while it delivers the
// window's first exposure: what waits for it runs as soon as that delivery is over.
class TFirstFrameWatch : public QObject {
public:
  TFirstFrameWatch(QWindow* window, std::function<void()> then)
      : QObject(window), then_(std::move(then))
  {
    window->installEventFilter(this);
  }
  void RunAfter(std::chrono::milliseconds latest) { QTimer::singleShot(latest, this, [this] { Run(); }); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { Run(); });
    }
    return false;
  }

private:
  void Run()
  {
    if (!then_) return;
    std::exchange(then_, nullptr)();
    deleteLater();
  }

  std::function<void()> then_;
};

}  // namespace

void AfterFirstFrame(QWindow* window, std::function<void()> then,
                     std::optional<std::chrono::milliseconds> latest)
{
  if (window == nullptr) {
    then();
    return;
  }
  auto* watch = new TFirstFrameWatch(window, std::move(then));
  if (latest) watch->RunAfter(*latest);
}

void MarkFirstFrame(QWindow* window)
{
  if (qEnvironmentVariableIsEmpty("KANTENROLLER_MARK_FIRST_FRAME")) return;
  AfterFirstFrame(window, [] {
    std::fputs("kantenroller: first frame shown\n", stderr);
    std::fflush(stderr);
  });
}
