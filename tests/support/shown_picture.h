// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

#include <QBackingStore>
#include <QImage>
#include <QWidget>

/// The pixels a widget shows, as its window's backing store holds them, at the ratio Qt
/// paints them (in steps of 1/65536, cut off, as a widget's is); null where the window
/// holds no image.
inline QImage ShownPicture(const QWidget& widget)
{
  QBackingStore* store = widget.backingStore();
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return {};
  const QImage& pixels = *static_cast<const QImage*>(device);
  const qreal scale = QPaintDevice::devicePixelRatioFScale();
  const double ratio = std::trunc(scale * pixels.devicePixelRatio()) / scale;
  const QPoint offset = (QPointF(widget.mapTo(widget.window(), QPoint(0, 0))) * ratio).toPoint();
  QImage picture = pixels.copy(QRect(offset, (QSizeF(widget.size()) * ratio).toSize()))
                       .convertToFormat(QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  return picture;
}
