// SPDX-License-Identifier: GPL-3.0-or-later
// Replays the fuzzer's saved corpus through the same checks the fuzzer makes: the parse
// agrees with the plainly written reference and every field's value stays in bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "field_text_check.h"

namespace {

TEST(FieldTextCorpus, EveryInputParsesLikeTheReference)
{
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CORPUS_DIR)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    CheckFieldText(FieldText(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ++inputs;
  }
  EXPECT_GT(inputs, 20);
}

}  // namespace
