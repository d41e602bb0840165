// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// One traced point in drawing-area pixels, unrounded.
struct TTracePoint {
  double X = 0;
  double Y = 0;
};

/// Samples kept beyond the drawing area's width: the storage's length and the limit
/// past which the curve starts again.
inline constexpr int TraceStorageMargin = 600;
inline constexpr int TraceLimitMargin = 590;

/// The traced points since the curve last started, in a storage of fixed length. Not a
/// ring: once more than Limit() samples are held, Wrap starts the curve again from nothing.
class TTrace {
public:
  /// Makes room for a drawing area of that width; the storage stays fixed from then on.
  void Allocate(int width);
  /// Gives the storage back; a released trace takes no samples and draws no frame.
  void Release();
  [[nodiscard]] bool Released() const { return storage_.empty(); }

  /// The samples in use, oldest first.
  [[nodiscard]] std::span<const TTracePoint> Samples() const
  {
    return std::span(storage_).first(static_cast<std::size_t>(count_));
  }
  /// How many samples are in use; the next one is stored at this index.
  [[nodiscard]] int Count() const { return count_; }
  /// The count past which Wrap starts the curve again.
  [[nodiscard]] int Limit() const { return limit_; }
  /// How many samples the storage holds at most.
  [[nodiscard]] std::size_t Capacity() const { return storage_.size(); }
  /// How often the curve has started again (restart or wrap): a curve drawn before is a
  /// beginning of the present one while this is unchanged.
  [[nodiscard]] std::uint32_t Restarts() const { return restarts_; }

  /// Stores a sample after the others; a full or released trace takes none.
  void Append(double x, double y);
  /// Starts the curve afresh once it holds more than Limit() samples.
  void Wrap();
  /// Starts the curve afresh.
  void Restart();

private:
  std::vector<TTracePoint> storage_;
  int count_ = 0;
  int limit_ = 0;
  std::uint32_t restarts_ = 0;
};
