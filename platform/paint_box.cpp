// SPDX-License-Identifier: GPL-3.0-or-later
#include "paint_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include "bitmap.h"
#include "system.h"

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
  // In a background tab nobody sees the picture, as with a minimised window.
  WatchPageVisibility(this, [this] { NoteSeen(); });
}

void TPaintBox::TShownCanvas::Draw(int x, int y, const TBitmap& bitmap,
                                   const std::optional<QRect>& changed)
{
  if (bitmap.Empty()) return;
  QImage& picture = owner_.picture_;
  const bool whole = x == 0 && y == 0 && bitmap.Width() == owner_.width() &&
                     bitmap.Height() == owner_.height();
  if (whole) {
    // The whole picture is replaced: share the bitmap's pixels instead of copying them.
    Release();
    picture = bitmap.Image();
  } else {
    const double ratio = PixelRatio();
    const QSize device = (QSizeF(owner_.size()) * ratio).toSize();
    if (picture.size() != device || picture.devicePixelRatio() != ratio) {
      Release();
      QImage grown(device, QImage::Format_RGB32);
      grown.setDevicePixelRatio(ratio);
      grown.fill(Qt::white);
      if (!picture.isNull()) QPainter(&grown).drawImage(0, 0, picture);
      picture = grown;
    }
    TCanvas::Draw(x, y, bitmap, changed);
  }
  const QRect drawn(x, y, bitmap.Width(), bitmap.Height());
  owner_.Show(changed ? changed->translated(x, y).intersected(drawn) : drawn);
}

void TPaintBox::Show(const QRect& rect)
{
  if (inPaint_) {
    // The paint event under way shows its own area; the rest follows right after it.
    unshown_ |= rect;
    return;
  }
  ShowNow(rect | unshown_);
}

void TPaintBox::ShowNow(const QRect& rect)
{
  unshown_ = QRect();
  const QRect area = rect.intersected(this->rect());
  if (area.isEmpty()) return;
  showing_ = true;
  repaint(area);
  showing_ = false;
}

bool TPaintBox::CanBeSeen() const
{
  const QWidget* top = window();
  const QWindow* handle = top->windowHandle();
  return isVisible() && !top->isMinimized() && handle != nullptr && handle->isExposed() &&
         !PageHidden();
}

void TPaintBox::showEvent(QShowEvent* event)
{
  // The native window exists once shown; it may be created anew when the window's
  // flags change.
  QWindow* handle = window()->windowHandle();
  if (handle != nullptr && handle != watched_) {
    if (watched_) watched_->removeEventFilter(this);
    handle->installEventFilter(this);
    window()->installEventFilter(this);
    watched_ = handle;
  }
  QWidget::showEvent(event);
}

bool TPaintBox::eventFilter(QObject* watched, QEvent* event)
{
  // Exposure covers other desktops; a restored window may report only its new state.
  const bool mayBeSeen = (watched == watched_ && event->type() == QEvent::Expose) ||
                         (watched == window() && event->type() == QEvent::WindowStateChange);
  if (mayBeSeen) QMetaObject::invokeMethod(this, &TPaintBox::NoteSeen, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

void TPaintBox::NoteSeen()
{
  const bool seen = CanBeSeen();
  if (seen && !seen_) emit SeenAgain();
  seen_ = seen;
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
  const QRect area = event->rect();
  if (!showing_) {
    inPaint_ = true;
    emit Paint();
    inPaint_ = false;
    if (!unshown_.isNull() && !area.contains(unshown_))
      QTimer::singleShot(0, this, [this] { ShowNow(unshown_); });
    else
      unshown_ = QRect();
  }
  QPainter painter(this);
  const QRect pictureArea(QPoint(0, 0), picture_.deviceIndependentSize().toSize());
  if (!pictureArea.contains(area)) painter.fillRect(area, Qt::white);
  if (picture_.isNull()) return;
  // The picture holds device pixels: take the ones under the area, one for one.
  const double ratio = picture_.devicePixelRatio();
  painter.drawImage(QRectF(area), picture_,
                    QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                           area.height() * ratio));
}
