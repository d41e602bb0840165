// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_index.h"

#include <algorithm>

// Keeps a grid of square cells, each listing the segments whose boxes touch it. Reset sizes the
// grid and must come before the first Add. Add files a segment under the cells that Cells gives
// for its box, and Collect reads the cells given for an area, then tests each box itself, since
// sharing a cell does not yet mean meeting.
void TCurveIndex::Reset(const QSize& area)
{
  if (area != area_) {
    area_ = area;
    // Rounded up: a width of 1006 gives 1037 / 32 = 32 columns. At least one keeps the clamp in
    // Cells valid for an empty area.
    columns_ = std::max(1, (area.width() + CellSize - 1) / CellSize);
    rows_ = std::max(1, (area.height() + CellSize - 1) / CellSize);
    cells_.assign(static_cast<std::size_t>(columns_ * rows_), {});
  } else {
    for (std::vector<int>& cell : cells_) cell.clear();
  }
  boxes_.clear();
  points_ = 0;
  whole_ = QRect();
}

QRect TCurveIndex::Cells(const QRect& box) const
{
  // Boxes beyond the area count in its border cells, which is where their clipped
  // pixels would be.
  const auto column = [this](int x) { return std::clamp(x / CellSize, 0, columns_ - 1); };
  const auto row = [this](int y) { return std::clamp(y / CellSize, 0, rows_ - 1); };
  // Both corners are inclusive: x from 30 to 33 gives columns 0 and 1.
  return QRect(QPoint(column(std::max(box.left(), 0)), row(std::max(box.top(), 0))),
               QPoint(column(std::max(box.right(), 0)), row(std::max(box.bottom(), 0))));
}

void TCurveIndex::Add(int index, const QRect& box)
{
  if (static_cast<std::size_t>(index) >= boxes_.size())
    boxes_.resize(static_cast<std::size_t>(index) + 1);
  boxes_[static_cast<std::size_t>(index)] = box;
  // Segment i ends at point i, so it joins i + 1 points.
  points_ = std::max(points_, index + 1);
  whole_ |= box;
  const QRect cells = Cells(box);
  for (int row = cells.top(); row <= cells.bottom(); ++row)
    for (int column = cells.left(); column <= cells.right(); ++column)
      cells_[static_cast<std::size_t>(row * columns_ + column)].push_back(index);
}

void TCurveIndex::Collect(const QRect& area, std::vector<int>& found)
{
  if (area.isEmpty() || boxes_.empty()) return;
  if (seen_.size() < boxes_.size()) seen_.resize(boxes_.size(), 0);
  // A new number outdates the marks of earlier queries without clearing seen_.
  ++query_;
  const QRect cells = Cells(area);
  for (int row = cells.top(); row <= cells.bottom(); ++row)
    for (int column = cells.left(); column <= cells.right(); ++column)
      for (const int index : cells_[static_cast<std::size_t>(row * columns_ + column)]) {
        std::uint32_t& seen = seen_[static_cast<std::size_t>(index)];
        if (seen == query_) continue;
        seen = query_;
        // Every box indexed holds its segment's two ends, so the plain test suffices; Qt's
        // own is a call for each segment.
        const QRect& box = boxes_[static_cast<std::size_t>(index)];
        if (box.left() <= area.right() && area.left() <= box.right() &&
            box.top() <= area.bottom() && area.top() <= box.bottom())
          found.push_back(index);
      }
}
