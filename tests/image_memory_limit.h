// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bitmap.h"

/// Sets the most memory one off-screen image may take, and puts the limit back as it
/// was when the test ends, whatever happens in it.
class ImageMemoryLimit {
public:
  explicit ImageMemoryLimit(qsizetype bytes) { TBitmap::SetMemoryLimit(bytes); }
  ~ImageMemoryLimit() { Restore(); }
  ImageMemoryLimit(const ImageMemoryLimit&) = delete;
  ImageMemoryLimit& operator=(const ImageMemoryLimit&) = delete;

  /// The limit as it was before, already within the test.
  void Restore() const { TBitmap::SetMemoryLimit(saved_); }

private:
  qsizetype saved_ = TBitmap::MemoryLimit();
};
