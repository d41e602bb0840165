// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_to_int.h"

namespace {

// Reads field text in one pass of an index: spaces, then a prefix or sign, then digits. They
// gather in an unsigned value, where overflow is defined, and Wrap32 reinterprets its bits as
// signed.
int HexDigit(char16_t c)
{
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

std::int32_t Wrap32(std::uint32_t value)
{
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t TextToInt(std::u16string_view text)
{
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;

  const auto rest = text.substr(i);
  std::size_t prefix = 0;
  if (rest.starts_with(u'$') || rest.starts_with(u'x') || rest.starts_with(u'X'))
    prefix = 1;
  else if (rest.starts_with(u"0x") || rest.starts_with(u"0X"))
    prefix = 2;

  std::uint32_t value = 0;
  bool negative = false;
  bool anyDigit = false;
  if (prefix != 0) {
    i += prefix;
    for (; i < text.size(); ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0 || value > 0x0FFFFFFFu) break;
      value = value * 16u + static_cast<std::uint32_t>(digit);
      anyDigit = true;
    }
  } else {
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
      negative = text[i] == u'-';
      ++i;
    }
    for (; i < text.size(); ++i) {
      const char16_t c = text[i];
      // Tested before the digit is added, so the largest result, 2147483649, still fits in 32
      // unsigned bits.
      if (c < u'0' || c > u'9' || value > 214748364u) break;
      value = value * 10u + static_cast<std::uint32_t>(c - u'0');
      anyDigit = true;
    }
  }

  // A loop that broke early leaves i short of the end. So "-12a" gives 12, its sign dropped, while
  // "-12" gives -12.
  const bool wellFormed = anyDigit && i == text.size();
  if (!wellFormed) return Wrap32(value);
  return Wrap32(negative ? 0u - value : value);
}
