// SPDX-License-Identifier: GPL-3.0-or-later
#include "system.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <QLibraryInfo>
#include <wayland-client.h>

bool DisplayAvailable()
{
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Whether the compositor offers to draw title bars (xdg-decoration): asked on a
// connection of our own, which Qt does not expose.
bool CompositorDrawsTitleBars()
{
  // A compositor that handed over a socket is not found again by name.
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') return false;
  wl_display* display = wl_display_connect(name);
  if (display == nullptr) return false;
  bool found = false;
  static const wl_registry_listener listener{
      [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
        if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
          *static_cast<bool*>(data) = true;
      },
      [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &found);
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return found;
}

TQtCatalogues QtCatalogues()
{
  // "qt" gathers the catalogues of every Qt module, as the system's Qt installs them.
  return {QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

void EndIfTeardownHangs(int code, std::chrono::milliseconds within)
{
  std::thread([code, within] {
    std::this_thread::sleep_for(within);
    std::fflush(nullptr);
    std::_Exit(code);
  }).detach();
}
