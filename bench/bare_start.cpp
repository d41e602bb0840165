// SPDX-License-Identifier: GPL-3.0-or-later
// The bare window (bare_window.h) as a program of its own, shown and marking its first
// frame as the program does, for start_up.sh to time the program's start against.
#include <QApplication>

#include "bare_window.h"
#include "first_frame.h"

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  BareWindow window(QSize(1006, 560));
  window.show();
  MarkFirstFrame(window.windowHandle());
  return QApplication::exec();
}
