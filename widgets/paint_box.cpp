// SPDX-License-Identifier: GPL-3.0-or-later
#include "paint_box.h"

#include <cmath>

#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace {

// The ratio of the window's pixels as a widget reports it, cut to 1/65536 as Qt's metrics
// are: the picture is drawn at that one on every platform.
double WidgetRatio(const QImage& pixels)
{
  const qreal scale = QPaintDevice::devicePixelRatioFScale();
  return std::trunc(scale * pixels.devicePixelRatio()) / scale;
}

}  // namespace

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::TabFocus);
}

bool TPaintBox::ShowsFocus() const
{
  // As the styles show a control's focus: where it came by the keyboard, not where a
  // window shown or a click put it.
  return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void TPaintBox::focusInEvent(QFocusEvent* event)
{
  QWidget::focusInEvent(event);
  Redraw(std::nullopt);
}

void TPaintBox::focusOutEvent(QFocusEvent* event)
{
  QWidget::focusOutEvent(event);
  Redraw(std::nullopt);
}

void TPaintBox::Redraw(const std::optional<QRect>& changed)
{
  const QRect rect = changed.value_or(this->rect());
  if (state_ == TState::Painting) {
    // The paint event under way draws its own area; the rest follows right after it.
    unshown_ |= rect;
    return;
  }
  RedrawNow(rect | unshown_);
}

void TPaintBox::RedrawNow(const QRect& rect)
{
  unshown_ = QRect();
  const QRect area = rect.intersected(this->rect());
  if (area.isEmpty()) return;
  state_ = TState::Redrawing;
  repaint(area);
  state_ = TState::Idle;
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
  const QRect area = event->rect();
  if (state_ == TState::Idle) {
    state_ = TState::Painting;
    emit Paint();
    state_ = TState::Idle;
    if (!unshown_.isNull() && !area.contains(unshown_))
      QTimer::singleShot(0, this, [this] { RedrawNow(unshown_); });
    else
      unshown_ = QRect();
  }
  DrawArea(area);
}

const QImage* TPaintBox::WindowImage() const
{
  QBackingStore* store = backingStore();
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  return static_cast<const QImage*>(device);
}

TPaintBox::TWindowPixels TPaintBox::WindowPixels() const
{
  const QImage* pixels = WindowImage();
  if (pixels == nullptr) return {};
  const QImage::Format format = pixels->format();
  if (!TRaster::Holds(format)) return {};
  // The ratio Qt paints the window's pixels at, as Qt set it when the paint began.
  const double ratio = WidgetRatio(*pixels);
  const QPointF offset = QPointF(mapTo(window(), QPoint(0, 0))) * ratio;
  const QRect under(offset.toPoint(), (QSizeF(size()) * ratio).toSize());
  if (offset != QPointF(under.topLeft()) || !pixels->rect().contains(under)) return {};
  return {const_cast<uchar*>(pixels->constScanLine(under.top())) +
              static_cast<qsizetype>(under.left()) * 4,
          under.size(), pixels->bytesPerLine(), format, ratio};
}

double TPaintBox::PixelRatio() const
{
  // Asking the widget would ask the window system, several times over on a page; the
  // window's pixels hold the ratio they were last painted at.
  const QImage* pixels = WindowImage();
  return pixels != nullptr ? WidgetRatio(*pixels) : devicePixelRatioF();
}

QImage TPaintBox::TWindowPixels::View() const
{
  if (Bits == nullptr) return {};
  // A view of the window's memory, not a copy: drawing on it draws in the window.
  QImage view(Bits, Size.width(), Size.height(), BytesPerLine, Format);
  view.setDevicePixelRatio(Ratio);
  return view;
}

bool TPaintBox::TWindowPixels::Shows(const QImage& view) const
{
  return Bits != nullptr && view.constBits() == Bits && view.size() == Size &&
         view.bytesPerLine() == BytesPerLine && view.format() == Format &&
         view.devicePixelRatio() == Ratio;
}

void TPaintBox::DrawArea(const QRect& area)
{
  DrawPicture(area);
  if (!ShowsFocus()) return;
  // The focus shown over the picture's edges, black on its white and on the ground's
  // hatch; only where the area lies, which alone is painted anew.
  QPainter painter(this);
  painter.setClipRect(area);
  painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void TPaintBox::DrawPicture(const QRect& area)
{
  bool drawn = false;
  // Painted into the window's own pixels, not for a grab of the widget. The view of the
  // last paint is kept while the memory stays where it was: its paint engine is made once.
  QPoint offset;
  QBackingStore* store = backingStore();
  TWindowPixels pixels;
  if (store != nullptr && redirected(&offset) == store->paintDevice()) pixels = WindowPixels();
  if (!pixels.Shows(view_)) {
    canvas_.Release();
    view_ = pixels.View();
  }
  if (!view_.isNull()) {
    // The canvas's painter stays on the view until the memory moves: beginning one costs
    // more than a tick's drawing. Ending it writes no pixel.
    drawn = drawer_ && drawer_(canvas_, area);
    if (drawn) return;
  } else {
    // Drawn off-screen and copied: a grab, or a window whose pixels are kept otherwise.
    const double ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    if (scratch_.size() != device || scratch_.devicePixelRatio() != ratio) {
      scratchCanvas_.Release();
      scratch_ = QImage(device, QImage::Format_RGB32);
      scratch_.setDevicePixelRatio(ratio);
    }
    drawn = !scratch_.isNull() && drawer_ && drawer_(scratchCanvas_, area);
    scratchCanvas_.Release();
    if (drawn) {
      QPainter painter(this);
      painter.drawImage(QRectF(area), scratch_,
                        QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                               area.height() * ratio));
      return;
    }
  }
  QPainter(this).fillRect(area, Qt::white);
}
