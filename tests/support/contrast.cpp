// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"

#include <algorithm>
#include <map>

// Counts the colours in the part of the region that lies inside the image, takes the most frequent
// as background and returns the highest ContrastRatio of a counted colour against it.
double TextContrast(const QImage& image, const QRect& region)
{
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const QRect area = region.intersected(pixels.rect());
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[pixels.pixel(x, y)];
  // A region that misses the image counts nothing, and max_element would return end(), which must
  // not be dereferenced.
  if (counts.empty()) return 1.0;
  const QRgb background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  double best = 1.0;
  for (const auto& [colour, count] : counts)
    best = std::max(best, ContrastRatio(colour, background));
  return best;
}
