// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

/// Converts field text to a signed 32-bit integer the way the desktop platform's run time
/// does; it never fails. Leading spaces are skipped; then an optional sign and decimal
/// digits, or, unsigned, hex digits after "$", "x", "X", "0x" or "0X". Malformed text
/// yields the value of the digits read before the first misfit, unsigned (0 if none).
/// Decimal digits stop once the value exceeds 214748364, hex once it exceeds $0FFFFFFF;
/// values above 2^31 - 1 wrap to their two's-complement pattern.
[[nodiscard]] std::int32_t TextToInt(std::u16string_view text);
