// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "application.h"

// Qt tests draw and open windows on the offscreen platform unless told otherwise.
int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The tests set the images' memory limit themselves, which the variable would override.
  qunsetenv("QT_IMAGEIO_MAXALLOC");
  TApplication application(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Kantenroller"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
