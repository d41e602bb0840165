#pragma once

#include <cstdint>
#include <vector>

/// One traced point in drawing-area pixels, unrounded.
struct TTracePoint {
  double X = 0;
  double Y = 0;
};

/// The traced points since the curve last restarted. Not a ring: once more than
/// TraceLimit samples are stored, the curve starts again from nothing.
struct TTrace {
  std::vector<TTracePoint> Trace;
  std::int32_t TraceCount = 0;  ///< samples in use, and the index the next one goes to
  std::int32_t TraceLimit = 0;

  /// Sized from the drawing area's width; the storage stays fixed from then on.
  void CreateTrace(int width);
  /// Gives the storage back; a released trace takes no samples and draws no frame.
  void ReleaseTrace();
  [[nodiscard]] bool TraceReleased() const { return Trace.empty(); }

  void AppendTrace(double x, double y);
  /// Starts the curve afresh once it holds more than TraceLimit samples.
  void WrapTrace();
  void RestartTrace() { TraceCount = 0; }
};
