// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_text_check.h"

#include <cstdio>
#include <cstdlib>

#include "kinematics.h"
#include "text_to_int.h"

namespace {

// Checks the field parser against a second implementation. FieldText widens raw bytes to
// characters, and CheckFieldText feeds the result to both TextToInt and Reference, then to
// ReadParameter once for each field's bounds. The first mismatch goes to Fail, which does not
// return.
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c)
{
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return 10 + (c - u'a');
  if (c >= u'A' && c <= u'F') return 10 + (c - u'A');
  return -1;
}

// The rules once more, written for reading rather than speed: find where the number
// starts, collect the digits the limits let through, then decide what the text yields.
std::int64_t Reference(const std::u16string& text)
{
  std::size_t at = text.find_first_not_of(u' ');
  // Empty or all-space text ends here, so the indexing below starts on a real character.
  if (at == std::u16string::npos) return 0;

  bool hex = false;
  if (text[at] == u'$' || text[at] == u'x' || text[at] == u'X') {
    hex = true;
    at += 1;
  } else if (text.compare(at, 2, u"0x") == 0 || text.compare(at, 2, u"0X") == 0) {
    hex = true;
    at += 2;
  }

  bool minus = false;
  if (!hex && (text[at] == u'-' || text[at] == u'+')) {
    minus = text[at] == u'-';
    at += 1;
  }

  std::int64_t value = 0;
  std::size_t digits = 0;
  // Compared before each further digit, so value never exceeds 0xFFFFFFFF and the 64-bit
  // arithmetic cannot overflow.
  const std::int64_t stopAbove = hex ? 0x0FFFFFFF : 214748364;
  const int base = hex ? 16 : 10;
  while (at < text.size()) {
    const int digit = hex ? HexValue(text[at]) : (IsDigit(text[at]) ? text[at] - u'0' : -1);
    if (digit < 0 || value > stopAbove) break;
    value = value * base + digit;
    ++digits;
    ++at;
  }

  const bool wellFormed = digits > 0 && at == text.size();
  std::int64_t result = wellFormed && minus ? -value : value;
  // Whatever does not fit in 32 bits keeps its low 32 bits, read as signed.
  result &= 0xFFFFFFFF;
  // For example, "$FFFFFFFF" is 4294967295 here and becomes -1.
  if (result >= 0x80000000LL) result -= 0x100000000LL;
  return result;
}

[[noreturn]] void Fail(const char* what, const std::u16string& text)
{
  // Character codes are printed, since the text may hold control characters or zeros.
  std::fprintf(stderr, "%s for the text:", what);
  for (const char16_t c : text) std::fprintf(stderr, " %04x", static_cast<unsigned>(c));
  std::fprintf(stderr, "\n");
  // Aborting is what lets a fuzzer record the input as a crash.
  std::abort();
}

}  // namespace

std::u16string FieldText(const std::uint8_t* data, std::size_t size)
{
  std::u16string text;
  text.reserve(size);
  for (std::size_t i = 0; i < size; ++i) text.push_back(static_cast<char16_t>(data[i]));
  return text;
}

void CheckFieldText(const std::u16string& text)
{
  const std::int32_t parsed = TextToInt(text);
  if (parsed != Reference(text)) Fail("TextToInt differs from the reference", text);
  struct Bounds {
    int lower, upper;
  };
  for (const Bounds b : {Bounds{MinApothem, MaxApothem}, Bounds{MinCorners, MaxCorners},
                         Bounds{MinOffset, MaxOffset}}) {
    const int value = ReadParameter(text, b.lower, b.upper);
    if (value < b.lower || value > b.upper) Fail("a bounded value left its bounds", text);
    // Worked out from the parsed value alone: "7" must give 25 within 25 to 160, but 7 within 3 to
    // 20.
    const int expected = parsed < b.lower ? b.lower : parsed > b.upper ? b.upper : parsed;
    if (value != expected) Fail("ReadParameter does not bound the parsed value", text);
  }
}
