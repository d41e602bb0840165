// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <cstdio>
#include <memory>

#include <QLocale>

#include "accessibility.h"
#include "application.h"
#include "first_frame.h"
#include "main_window.h"
#include "identity.h"
#include "placement.h"
#include "system.h"
#include "translations.h"
#include "title_bar.h"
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
  // Qt's own texts (a field's menu) follow the user's language; the program's are German,
  // and its accessible objects say so to screen readers (Qt takes their language from the
  // default locale), so that one that switches voices by language reads them as German.
  InstallQtTranslations(QLocale());
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

  auto window = std::make_unique<TMainWindow>();
  const bool ownTitleBar = NeedsOwnTitleBar();
  if (ownTitleBar) {
    // The strip shows the icon from its first frame on.
    SetApplicationIcon();
    UseOwnTitleBar(window.get());
  }
  ShowPlaced(window.get());
  // Decoding the icon's sizes would hold the first frame back: the window system gets
  // them a moment after it, or after half a second where the window starts minimised.
  if (!ownTitleBar) AfterFirstFrame(window->windowHandle(), SetApplicationIcon, std::chrono::milliseconds(500));
  // Watched after the icon, so that it comes first: the newest watch hears of the frame first.
  MarkFirstFrame(window->windowHandle());
  ExposeAccessibility(window.get());
  const int code = TApplication::exec();
  if (EventLoopOutlivesMain()) {
    // The page goes on running them after main has returned.
    static_cast<void>(window.release());
    static_cast<void>(application.release());
  } else {
    // The window is closed by now; its teardown takes milliseconds when it ends at all.
    EndIfTeardownHangs(code, std::chrono::seconds(3));
  }
  return code;
}
