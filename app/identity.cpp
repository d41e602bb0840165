// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity.h"

#include <QGuiApplication>
#include <QIcon>

#include "system.h"

// Sets application-wide names and, separately, the icon, which main can therefore delay until
// after the first frame.
void SetApplicationIdentity()
{
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Kantenroller"));
  QGuiApplication::setDesktopFileName(QStringLiteral(KANTENROLLER_APP_ID));
}

void SetApplicationIcon()
{
  if (WindowIsTheScreen()) return;
  QIcon icon;
  // A size of 48 would load kantenroller-48.png, so each listed size needs a resource so named.
  for (const int size : {KANTENROLLER_ICON_SIZES})
    icon.addFile(QStringLiteral(":/icons/kantenroller-%1.png").arg(size), QSize(size, size));
  QGuiApplication::setWindowIcon(icon);
}
