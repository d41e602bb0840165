// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include <QString>

/// The text of a QString without copying it; valid while the string is unchanged.
[[nodiscard]] inline std::u16string_view TextView(const QString& text)
{
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}
