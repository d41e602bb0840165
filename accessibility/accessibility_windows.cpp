// SPDX-License-Identifier: GPL-3.0-or-later
// Qt 6.4's UI Automation bridge needs no mending that is known (it was not tried with a
// screen reader: Wine cannot stand in for UI Automation), and raises no notifications.
#include "accessibility.h"

void MendAccessibilityBridge() {}

void Announce(const QString&) {}

// Qt brings UI Automation's bridge itself.
void ExposeAccessibility(QWidget*) {}
