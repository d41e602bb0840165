// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <QRect>

/// The device pixels one pixel of the picture covers along an axis, at ratio device pixels
/// per pixel: from Begin to one before End. Neighbours share no device pixel and leave none
/// out.
struct TDeviceSpan {
  int Begin;
  int End;  ///< one past the last
};

[[nodiscard]] inline TDeviceSpan DeviceSpan(int logical, double ratio)
{
  return {static_cast<int>(std::lround(logical * ratio)),
          static_cast<int>(std::lround((logical + 1) * ratio))};
}

/// Where each pixel of the picture begins along an axis of that many device pixels, up to
/// the first that begins past them, which is the axis's end: pixel x covers the device
/// pixels from the x-th start up to the next one.
[[nodiscard]] inline std::vector<int> BlockStarts(int devicePixels, double ratio)
{
  std::vector<int> starts;
  if (!(ratio > 0) || devicePixels <= 0) return starts;
  for (int logical = 0;; ++logical) {
    const int start = std::min(DeviceSpan(logical, ratio).Begin, devicePixels);
    starts.push_back(start);
    if (start == devicePixels) break;
  }
  return starts;
}

/// Every device pixel that area (in pixels of the picture) reaches into, within bounds.
[[nodiscard]] inline QRect DeviceRect(const QRect& area, double ratio, const QRect& bounds)
{
  return QRect(QPoint(static_cast<int>(std::floor(area.left() * ratio)),
                      static_cast<int>(std::floor(area.top() * ratio))),
               QPoint(static_cast<int>(std::ceil((area.right() + 1) * ratio)) - 1,
                      static_cast<int>(std::ceil((area.bottom() + 1) * ratio)) - 1))
      .intersected(bounds);
}
