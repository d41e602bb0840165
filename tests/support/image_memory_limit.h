// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImageReader>
#include <QtGlobal>

/// Sets the most memory one off-screen image may take, in whole megabytes as Qt counts it
/// (a part of one counts as one), and puts the limit back as it was when the test ends,
/// whatever happens in it.
class ImageMemoryLimit {
public:
  explicit ImageMemoryLimit(qsizetype bytes)
  {
    QImageReader::setAllocationLimit(static_cast<int>((bytes + (1 << 20) - 1) >> 20));
  }
  ~ImageMemoryLimit() { Restore(); }
  ImageMemoryLimit(const ImageMemoryLimit&) = delete;
  ImageMemoryLimit& operator=(const ImageMemoryLimit&) = delete;

  /// The limit as it was before, already within the test.
  void Restore() const { QImageReader::setAllocationLimit(saved_); }

private:
  int saved_ = QImageReader::allocationLimit();
};
