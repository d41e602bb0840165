// SPDX-License-Identifier: GPL-3.0-or-later
#include "system.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>
#include <emscripten/em_asm.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

#include "first_frame.h"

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

void AfterFirstFrame(QWindow*, std::function<void()> then, std::optional<std::chrono::milliseconds>)
{
  then();
}

void MarkFirstFrame(QWindow*)
{
  // Qt paints the shown window and draws it in its next animation frame, whose callback
  // was asked for when the window was shown: one asked for now runs right after it.
  EM_ASM(requestAnimationFrame(() => performance.mark('kantenroller-first-frame')));
}

TPageLayout PageLayout()
{
  using emscripten::val;
  // The page writes them on the canvas before it sizes it (web/index.html).
  const val canvas = val::global("document").call<val>("getElementById", std::string("qtcanvas"));
  if (canvas.isNull() || canvas.isUndefined()) return {};
  const val data = canvas["dataset"];
  const val panel = data["panel"];
  const val factor = data["scaleFactor"];
  if (panel.isUndefined() || factor.isUndefined()) return {};
  const val number = val::global("Number");
  const double cssPixel = number(factor).as<double>();
  if (!(cssPixel > 0)) return {};
  TPageLayout asked;
  asked.CssPixel = cssPixel;
  const std::string place = panel.as<std::string>();
  if (place == "below")
    asked.Panel = TPanelPlace::Below;
  else if (place == "beside")
    asked.Panel = TPanelPlace::Beside;
  else
    return {};
  const val pointer = data["pointer"];
  asked.Pointer = !pointer.isUndefined() && pointer.as<std::string>() == "coarse" ? TPointer::Coarse : TPointer::Fine;
  const val screen = data["screenRatio"];
  const double screenRatio = screen.isUndefined() ? 0 : number(screen).as<double>();
  if (screenRatio > 0) asked.ScreenPixels = cssPixel * screenRatio;
  const val columns = data["columns"];
  const int wanted = columns.isUndefined() ? 1 : number(columns).as<int>();
  // Only the counts the panel comes in; anything else is one column.
  if (std::find(PanelColumns.begin(), PanelColumns.end(), wanted) != PanelColumns.end()) asked.Columns = wanted;
  return asked;
}
