// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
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

/// The traced points since the curve last restarted. Not a ring: once more than
/// TraceLimit samples are stored, the curve starts again from nothing.
struct TTrace {
  std::vector<TTracePoint> Storage;
  std::int32_t TraceCount = 0;  ///< samples in use, and the index the next one goes to
  std::int32_t TraceLimit = 0;
  /// How often the curve has started again (restart or wrap): a curve drawn before is a
  /// beginning of the present one while this is unchanged.
  std::uint32_t Restarts = 0;

  /// Sized from the drawing area's width; the storage stays fixed from then on.
  void CreateTrace(int width);
  /// Gives the storage back; a released trace takes no samples and draws no frame.
  void ReleaseTrace();
  [[nodiscard]] bool TraceReleased() const { return Storage.empty(); }

  /// The samples in use, oldest first.
  [[nodiscard]] std::span<const TTracePoint> Samples() const
  {
    assert(TraceCount >= 0 && static_cast<std::size_t>(TraceCount) <= Storage.size());
    return std::span(Storage).first(static_cast<std::size_t>(TraceCount));
  }

  void AppendTrace(double x, double y);
  /// Starts the curve afresh once it holds more than TraceLimit samples.
  void WrapTrace();
  void RestartTrace();
};
