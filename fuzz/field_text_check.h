// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// The field text that a byte string stands for: one character per byte.
[[nodiscard]] std::u16string FieldText(const std::uint8_t* data, std::size_t size);

/// Parses the text with the program's TextToInt and with a second, plainly written
/// reference of the same rules, and bounds it as each field does. Aborts, naming the
/// text, where they disagree or a bounded value leaves its bounds.
void CheckFieldText(const std::u16string& text);
