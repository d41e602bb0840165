// SPDX-License-Identifier: GPL-3.0-or-later
#include "system.h"

#include <utility>
#include <vector>

#include <QPointer>
#include <emscripten/em_asm.h>
#include <emscripten/html5.h>

bool DisplayAvailable()
{
  return true;  // the page's canvas
}

bool CompositorDrawsTitleBars()
{
  return false;  // no Wayland here
}

TQtCatalogues QtCatalogues()
{
  // A page has no system copy of Qt's catalogues: the program carries those of Qt's
  // base module inside itself.
  return {QStringLiteral("qtbase"), QStringLiteral(":/qt-translations")};
}

bool EventLoopOutlivesMain()
{
  // The browser runs the event loop: exec() hands control back to the page at once.
  return true;
}

bool WindowIsTheScreen()
{
  // The canvas is sized as the window's client area; the page carries the title.
  return true;
}

QFont::HintingPreference PictureTextHinting()
{
  return QFont::PreferVerticalHinting;
}

bool PageHidden()
{
  EmscriptenVisibilityChangeEvent status{};
  return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
         status.hidden != 0;
}

namespace {

struct TVisibilityWatch {
  QPointer<QObject> Receiver;
  std::function<void()> Changed;
};

std::vector<TVisibilityWatch>& Watches()
{
  static std::vector<TVisibilityWatch> watches;
  return watches;
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent*, void*)
{
  for (const TVisibilityWatch& watch : Watches())
    if (watch.Receiver)
      QMetaObject::invokeMethod(watch.Receiver, watch.Changed, Qt::QueuedConnection);
  return EM_FALSE;
}

}  // namespace

void WatchPageVisibility(QObject* receiver, std::function<void()> changed)
{
  if (Watches().empty())
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &VisibilityChanged);
  Watches().push_back({receiver, std::move(changed)});
}

void AfterFirstFrame(QWidget*, std::function<void()> then, std::optional<std::chrono::milliseconds>)
{
  then();
}

void MarkFirstFrame(QWidget*)
{
  // Qt paints the shown window and draws it in its next animation frame, whose callback
  // was asked for when the window was shown: one asked for now runs right after it.
  EM_ASM(requestAnimationFrame(() => performance.mark('kantenroller-first-frame')));
}
