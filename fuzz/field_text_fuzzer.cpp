// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any byte string, as the text of a parameter field.
#include <cstddef>
#include <cstdint>

#include "field_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  CheckFieldText(FieldText(data, size));
  return 0;
}
