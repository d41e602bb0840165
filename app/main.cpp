// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include <QLocale>

#include "application.h"
#include "main_window.h"
#include "identity.h"
#include "placement.h"
#include "system.h"
#include "translations.h"
#include "window_frame.h"

int main(int argc, char** argv)
{
  if (!DisplayAvailable()) {
    std::fputs("kantenroller: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
               stderr);
    return 1;
  }
  TApplication application(argc, argv);
  SetApplicationIdentity();
  InstallQtTranslations(QLocale());

  TMainWindow window;
  if (NeedsOwnTitleBar()) UseOwnTitleBar(&window);
  ShowPlaced(&window);
  return TApplication::exec();
}
