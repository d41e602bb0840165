// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

/// How a field's text stands against its range, for a screen reader to say.
enum class TFieldReading { InRange, Below, Above, NoNumber };

struct TFieldText {
  TFieldReading Reading = TFieldReading::InRange;
  /// The number the picture is drawn with (ReadParameter's).
  int Drawn = 0;
};

/// The text as the picture reads it, and how it stands: a whole number within
/// lower..upper, one below or above it (by its value as written, however large; the
/// platform's parsing may wrap such a one to another number, which is what is drawn), or
/// no number at all (letters, a number with more after it, nothing).
[[nodiscard]] TFieldText ReadFieldText(std::u16string_view text, int lower, int upper);
