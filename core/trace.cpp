#include "trace.h"

void TTrace::CreateTrace(int width)
{
  Trace.assign(static_cast<std::size_t>(width + 600), TTracePoint{});
  TraceLimit = width + 590;
  TraceCount = 0;
}

void TTrace::ReleaseTrace()
{
  Trace.clear();
  Trace.shrink_to_fit();
  TraceCount = 0;
}

void TTrace::AppendTrace(double x, double y)
{
  // The wrap rule keeps TraceCount <= TraceLimit between frames, ten samples short of
  // the end; the guard only matters for a trace used without that rule.
  if (TraceCount < 0 || static_cast<std::size_t>(TraceCount) >= Trace.size()) return;
  Trace[static_cast<std::size_t>(TraceCount)] = {x, y};
  ++TraceCount;
}

void TTrace::WrapTrace()
{
  if (TraceCount > TraceLimit) TraceCount = 0;
}
