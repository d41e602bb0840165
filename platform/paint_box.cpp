#include "paint_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "bitmap.h"

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::TShownCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
  if (bitmap.Empty()) return;
  QImage& picture = owner_.picture_;
  if (x == 0 && y == 0 && bitmap.Image().size() == owner_.size()) {
    // The whole picture is replaced: share the bitmap's pixels instead of copying them.
    Release();
    picture = bitmap.Image();
  } else {
    if (picture.size() != owner_.size()) {
      Release();
      QImage grown(owner_.size(), QImage::Format_RGB32);
      grown.fill(Qt::white);
      if (!picture.isNull()) QPainter(&grown).drawImage(0, 0, picture);
      picture = grown;
    }
    TCanvas::Draw(x, y, bitmap);
  }
  const QRect whole(QPoint(x, y), bitmap.Image().size());
  owner_.Show(bitmap.Changed ? bitmap.Changed->intersected(whole) : whole);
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

void TPaintBox::paintEvent(QPaintEvent* event)
{
  const QRect area = event->rect();
  if (!showing_) {
    inPaint_ = true;
    emit Paint();
    inPaint_ = false;
    if (!area.contains(unshown_))
      QTimer::singleShot(0, this, [this] { ShowNow(unshown_); });
    else
      unshown_ = QRect();
  }
  QPainter painter(this);
  if (!picture_.rect().contains(area)) painter.fillRect(area, Qt::white);
  if (!picture_.isNull()) painter.drawImage(area.topLeft(), picture_, area);
}
