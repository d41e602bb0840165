// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Gives the running application its title "Kantenroller" and the name of its desktop
/// entry, so the desktop can match its windows with the installed program.
void SetApplicationIdentity();

/// Gives the application's windows the program's icon, in all its sizes; nothing on a page,
/// whose window has no title bar and which shows its own icons.
void SetApplicationIcon();
