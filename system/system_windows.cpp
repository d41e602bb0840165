// SPDX-License-Identifier: GPL-3.0-or-later
#include "system.h"

bool DisplayAvailable()
{
  return true;  // every Windows session has its desktop
}

bool CompositorDrawsTitleBars()
{
  return false;  // no Wayland here
}

TQtCatalogues QtCatalogues()
{
  // Windows has no system copy of Qt's catalogues: the program carries those of Qt's
  // base module (context menus, message box buttons, dialogs) inside itself.
  return {QStringLiteral("qtbase"), QStringLiteral(":/qt-translations")};
}

void EndIfTeardownHangs(int, std::chrono::milliseconds) {}
