// SPDX-License-Identifier: GPL-3.0-or-later
// The first frame's mark on the desktop, for the start-up benchmark (bench/start_up.sh),
// which asks for it through the environment and reads it from standard error.
#include <cstdio>

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "system.h"

namespace {

// Qt paints a window and hands its pixels to the window system while it delivers the
// window's first exposure: the mark is written as soon as that delivery is over.
class TFirstFrameMark : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        std::fputs("kantenroller: first frame shown\n", stderr);
        std::fflush(stderr);
        deleteLater();
      });
    }
    return false;
  }
};

}  // namespace

void MarkFirstFrame(QWidget* window)
{
  if (qEnvironmentVariableIsEmpty("KANTENROLLER_MARK_FIRST_FRAME")) return;
  QWindow* shown = window->windowHandle();
  if (shown == nullptr) return;
  shown->installEventFilter(new TFirstFrameMark(shown));
}
