#include "paint_box.h"

#include <QPaintEvent>
#include <QPainter>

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
  owner_.Show(QRect(QPoint(x, y), bitmap.Image().size()));
}

void TPaintBox::Show(const QRect& rect)
{
  if (inPaint_) return;  // the paint event under way shows the picture when it finishes
  showing_ = true;
  repaint(rect.intersected(this->rect()));
  showing_ = false;
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
  if (!showing_) {
    inPaint_ = true;
    emit Paint();
    inPaint_ = false;
  }
  QPainter painter(this);
  const QRect area = event->rect();
  if (!picture_.rect().contains(area)) painter.fillRect(area, Qt::white);
  if (!picture_.isNull()) painter.drawImage(area.topLeft(), picture_, area);
}
