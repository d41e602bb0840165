// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's scan converter, the one every fill here goes through: an edge stepped down the
// rows it crosses, and a path of edges filled by the winding rule.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <QPointF>
#include <QRgb>

#include "point.h"
#include "raster.h"

/// An edge between two points in 26.6 as Qt's scan converter steps it down the rows from
/// top to bottom: the rows whose centres it crosses, where it crosses the first in 16.16
/// (half a pixel to the right, so that a crossing's pixel is its whole part), the step per
/// row, and +1 where it runs down, -1 up. First beyond Last where it crosses no row's
/// centre; none where Qt's fixed point would overflow its int (an edge too flat).
struct TScanEdge {
  std::int64_t X;
  std::int64_t Slope;
  int First;
  int Last;
  int Winding;
};
[[nodiscard]] std::optional<TScanEdge> ScanEdge(std::int64_t ax, std::int64_t ay, std::int64_t bx,
                                                std::int64_t by, int top, int bottom);

/// Whether Qt draws the polygon as a rectangle instead, by rules of its own: an upright
/// box of four corners, or of five with the first repeated.
[[nodiscard]] bool UprightBox(std::span<const TPoint> corners);

/// A shape's outlines in its own pixels, as a Qt path's elements: each outline starts
/// with a move.
struct TPath {
  std::vector<QPointF> Points;
  std::vector<bool> Moves;

  void MoveTo(QPointF p)
  {
    Points.push_back(p);
    Moves.push_back(true);
  }
  void LineTo(QPointF p)
  {
    Points.push_back(p);
    Moves.push_back(false);
  }
  void Clear()
  {
    Points.clear();
    Moves.clear();
  }
};

/// Qt's aliased fill of a path of straight edges by the winding rule, as its raster
/// engine fills a shape or a wide pen's outline: each outline closed where it does not end
/// where it began, the points scaled by ratio device pixels per pixel and rounded to 26.6,
/// each edge stepped down its rows in 16.16 and cut off at the image's left and right.
/// Keeps its workings' memory for the next path.
class TPathFill {
public:
  /// The path moved by offset first. The pixels outside the raster are left out. False,
  /// drawing nothing, where an edge is too flat for Qt's fixed point.
  bool Fill(const TRaster& raster, const TPath& path, double ratio, QRgb color,
            QPointF offset = {});

private:
  struct TVertex {
    std::int64_t X;
    std::int64_t Y;
  };
  std::vector<TVertex> vertices_;
  std::vector<std::size_t> outlineEnds_;
  std::vector<TScanEdge> lines_;
  std::vector<std::size_t> rowStarts_;
  std::vector<std::size_t> rowFill_;
  std::vector<std::pair<int, int>> crossings_;
};
