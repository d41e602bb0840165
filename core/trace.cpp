// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace.h"

void TTrace::Allocate(int width)
{
  storage_.assign(static_cast<std::size_t>(width + TraceStorageMargin), TTracePoint{});
  limit_ = width + TraceLimitMargin;
  count_ = 0;
}

void TTrace::Release()
{
  storage_.clear();
  storage_.shrink_to_fit();
  count_ = 0;
}

void TTrace::Append(double x, double y)
{
  // The wrap rule keeps the count at most the limit between frames, ten samples short
  // of the end; the guard only matters for a trace used without that rule.
  if (static_cast<std::size_t>(count_) >= storage_.size()) return;
  storage_[static_cast<std::size_t>(count_)] = {x, y};
  ++count_;
}

void TTrace::Wrap()
{
  if (count_ > limit_) Restart();
}

void TTrace::Restart()
{
  count_ = 0;
  ++restarts_;
}
