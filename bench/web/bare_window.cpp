// SPDX-License-Identifier: GPL-3.0-or-later
// The bare window (bare_window.h) in the browser, at the page's size and started at once,
// for web/cpu.mjs to compare the page with.
#include <QApplication>

#include <emscripten/em_asm.h>

#include "../bare_window.h"

int main(int argc, char** argv)
{
  // The browser's event loop outlives main: both are left to it.
  auto* application = new QApplication(argc, argv);
  auto* window = new BareWindow(QSize(1006, 560));
  window->showFullScreen();
  // As the program marks its first frame drawn (system_web.cpp), for web/first_frame.mjs.
  EM_ASM(requestAnimationFrame(() => performance.mark('kantenroller-first-frame')));
  window->Start();
  return application->exec();
}
