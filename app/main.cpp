// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <memory>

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
  auto application = std::make_unique<TApplication>(argc, argv);
  SetApplicationIdentity();
  InstallQtTranslations(QLocale());

  auto window = std::make_unique<TMainWindow>();
  if (NeedsOwnTitleBar()) UseOwnTitleBar(window.get());
  ShowPlaced(window.get());
  MarkFirstFrame(window.get());
  const int code = TApplication::exec();
  if (EventLoopOutlivesMain()) {
    // The page goes on running them after main has returned.
    static_cast<void>(window.release());
    static_cast<void>(application.release());
  }
  return code;
}
