// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include <QRect>
#include <QSize>

/// Where the segments of one curve lie: segment i runs from point i - 1 to point i. A
/// grid over the drawing area lists the segments crossing each cell, so the segments that
/// meet an area are found in time that grows with the area, not with the curve.
class TCurveIndex {
public:
  /// Forgets every segment; the grid covers a drawing area of that size.
  void Reset(const QSize& area);
  /// Adds the segment ending at point index, whose pixels lie in box.
  void Add(int index, const QRect& box);
  /// The indices of the added segments whose boxes meet area, each once, in no order.
  void Collect(const QRect& area, std::vector<int>& found);

  /// How many points the segments added so far join (0 when none was added).
  [[nodiscard]] int Points() const { return points_; }
  /// The box of every segment added.
  [[nodiscard]] QRect Whole() const { return whole_; }
  [[nodiscard]] QSize Area() const { return area_; }
  [[nodiscard]] QRect Box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }

private:
  static constexpr int CellSize = 32;
  [[nodiscard]] QRect Cells(const QRect& box) const;

  QSize area_;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::vector<int>> cells_;
  std::vector<QRect> boxes_;
  // The query that last found a segment, so that it is listed once however many cells
  // it crosses.
  std::vector<std::uint32_t> seen_;
  std::uint32_t query_ = 0;
  int points_ = 0;
  QRect whole_;
};
