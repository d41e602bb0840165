// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace.h"

void TTrace::CreateTrace(int width)
{
  Storage.assign(static_cast<std::size_t>(width + TraceStorageMargin), TTracePoint{});
  TraceLimit = width + TraceLimitMargin;
  TraceCount = 0;
}

void TTrace::ReleaseTrace()
{
  Storage.clear();
  Storage.shrink_to_fit();
  TraceCount = 0;
}

void TTrace::AppendTrace(double x, double y)
{
  // The wrap rule keeps TraceCount <= TraceLimit between frames, ten samples short of
  // the end; the guard only matters for a trace used without that rule.
  if (TraceCount < 0 || static_cast<std::size_t>(TraceCount) >= Storage.size()) return;
  Storage[static_cast<std::size_t>(TraceCount)] = {x, y};
  ++TraceCount;
}

void TTrace::WrapTrace()
{
  if (TraceCount > TraceLimit) RestartTrace();
}

void TTrace::RestartTrace()
{
  TraceCount = 0;
  ++Restarts;
}
