// SPDX-License-Identifier: GPL-3.0-or-later
#include "system.h"

#include <utility>
#include <vector>

#include <QPointer>
#include <emscripten/em_asm.h>
#include <emscripten/html5.h>

#include "page_accessibility.h"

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

void EndIfTeardownHangs(int, std::chrono::milliseconds) {}

bool WindowIsTheScreen()
{
  // The canvas is sized as the window's client area; the page carries the title.
  return true;
}

QFont::HintingPreference PictureTextHinting()
{
  return QFont::PreferVerticalHinting;
}

namespace {

bool HiddenNow()
{
  EmscriptenVisibilityChangeEvent status{};
  return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
         status.hidden != 0;
}

struct TVisibilityWatch {
  QPointer<QObject> Receiver;
  std::function<void()> Changed;
};

// The page's visibility as its change events last told it, and who is told of them: a
// tick asks every 10 ms, and asking the browser is several calls into it each time.
struct TPageVisibility {
  TPageVisibility() : Hidden(HiddenNow())
  {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &Changed);
  }

  static EM_BOOL Changed(int, const EmscriptenVisibilityChangeEvent* event, void* data)
  {
    auto* visibility = static_cast<TPageVisibility*>(data);
    visibility->Hidden = event->hidden != 0;
    for (const TVisibilityWatch& watch : visibility->Watches)
      if (watch.Receiver)
        QMetaObject::invokeMethod(watch.Receiver, watch.Changed, Qt::QueuedConnection);
    return EM_FALSE;
  }

  bool Hidden;
  std::vector<TVisibilityWatch> Watches;
};

TPageVisibility& PageVisibility()
{
  static TPageVisibility visibility;
  return visibility;
}

}  // namespace

bool PageHidden()
{
  // Hidden is asked of the browser again: were an event ever missed, a page believed
  // hidden would never draw again, one believed shown only draws unseen.
  return PageVisibility().Hidden && HiddenNow();
}

void WatchPageVisibility(QObject* receiver, std::function<void()> changed)
{
  PageVisibility().Watches.push_back({receiver, std::move(changed)});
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

void ExposeAccessibility(QWidget* window)
{
  MirrorAccessibilityIntoPage(window);
}
