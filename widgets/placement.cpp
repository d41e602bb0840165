// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "system.h"

namespace {

// Moves the window once its frame is known, unless the frame already stands where it
// should; gives up after a while, so that it never fights the user's own moves.
class TFramePlacer : public QObject {
public:
  explicit TFramePlacer(QWidget* window) : QObject(window), window_(window)
  {
    window->installEventFilter(this);
    clock_.start();
  }

  void Place()
  {
    const QScreen* screen = window_->screen();
    if (screen == nullptr) return;
    const QRect frame = window_->frameGeometry();
    const QPoint wanted = FrameTopLeft(screen->availableGeometry(), frame.size());
    // QWidget::move places the frame's top-left, not the window's.
    if (frame.topLeft() != wanted) window_->move(wanted);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    const QEvent::Type type = event->type();
    if (watched == window_ && (type == QEvent::Move || type == QEvent::Resize)) {
      if (clock_.hasExpired(3000)) {
        deleteLater();
      } else if (window_->frameGeometry().size() != window_->size()) {
        Place();
        deleteLater();
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QWidget* window_;
  QElapsedTimer clock_;
};

}  // namespace

QPoint FrameTopLeft(const QRect& available, const QSize& frameSize)
{
  if (frameSize.width() > available.width() || frameSize.height() > available.height())
    return available.topLeft();
  return available.topLeft() + QPoint((available.width() - frameSize.width()) / 2,
                                      (available.height() - frameSize.height()) / 2);
}

void ShowPlaced(QWidget* window)
{
  // A page's canvas is the window's own area: nothing to place, no title bar.
  if (WindowIsTheScreen()) {
    window->showFullScreen();
    return;
  }
  // A Wayland client has no say in where its windows go.
  if (QGuiApplication::platformName() == QStringLiteral("wayland")) {
    window->show();
    return;
  }
  auto* placer = new TFramePlacer(window);
  placer->Place();
  window->show();
}
