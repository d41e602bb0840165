// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_reading.h"

#include "kinematics.h"

namespace {

int Digit(char16_t c, int base)
{
  int value = -1;
  if (c >= u'0' && c <= u'9') value = c - u'0';
  if (c >= u'a' && c <= u'f') value = c - u'a' + 10;
  if (c >= u'A' && c <= u'F') value = c - u'A' + 10;
  return value < base ? value : -1;
}

}  // namespace

TFieldText ReadFieldText(std::u16string_view text, int lower, int upper)
{
  const TFieldText drawn{TFieldReading::NoNumber, ReadParameter(text, lower, upper)};
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  // The number as written, the forms the platform's parsing takes whole: a sign and
  // decimal digits, or hex digits after "$", "x", "X", "0x" or "0X".
  const std::u16string_view rest = text.substr(i);
  int base = 10;
  bool negative = false;
  if (rest.starts_with(u"0x") || rest.starts_with(u"0X")) {
    base = 16;
    i += 2;
  } else if (rest.starts_with(u'$') || rest.starts_with(u'x') || rest.starts_with(u'X')) {
    base = 16;
    i += 1;
  } else if (rest.starts_with(u'+') || rest.starts_with(u'-')) {
    negative = rest.front() == u'-';
    i += 1;
  }
  if (i == text.size()) return drawn;
  // Past the range either way is all that matters of a long number.
  long long value = 0;
  constexpr long long past = 1LL << 40;
  for (; i < text.size(); ++i) {
    const int digit = Digit(text[i], base);
    if (digit < 0) return drawn;
    if (value < past) value = value * base + digit;
  }
  if (negative) value = -value;
  if (value < lower) return {TFieldReading::Below, drawn.Drawn};
  if (value > upper) return {TFieldReading::Above, drawn.Drawn};
  return {TFieldReading::InRange, drawn.Drawn};
}
