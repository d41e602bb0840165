// SPDX-License-Identifier: GPL-3.0-or-later
#include "visibility.h"

#include <QEvent>

#include "system.h"

TVisibility::TVisibility(QWidget* widget, QObject* parent) : QObject(parent), widget_(widget)
{
  widget_->installEventFilter(this);
  widget_->window()->installEventFilter(this);
  WatchPageVisibility(this, [this] { RaiseIfSeenAgain(); });
}

bool TVisibility::CanBeSeen() const
{
  const QWidget* top = widget_->window();
  const QWindow* handle = top->windowHandle();
  return widget_->isVisible() && !top->isMinimized() && handle != nullptr && handle->isExposed() &&
         !PageHidden();
}

bool TVisibility::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == widget_ && event->type() == QEvent::Show) {
    // The native window exists once shown; it is made anew when the window's flags change.
    QWindow* handle = widget_->window()->windowHandle();
    if (handle != nullptr && handle != window_) {
      if (window_) window_->removeEventFilter(this);
      handle->installEventFilter(this);
      window_ = handle;
    }
  }
  // Exposure covers other desktops; a restored window may report only its new state.
  const bool mayBeSeen =
      (watched == window_ && event->type() == QEvent::Expose) ||
      (watched == widget_->window() && event->type() == QEvent::WindowStateChange);
  if (mayBeSeen) QMetaObject::invokeMethod(this, &TVisibility::RaiseIfSeenAgain, Qt::QueuedConnection);
  return QObject::eventFilter(watched, event);
}

void TVisibility::RaiseIfSeenAgain()
{
  const bool seen = CanBeSeen();
  if (seen && !seen_) emit SeenAgain();
  seen_ = seen;
}
