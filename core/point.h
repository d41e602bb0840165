// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

/// A pixel position, x to the right and y downwards.
struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};
