// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Gives the running application its title "Kantenroller", its icon and the name of its
/// desktop entry, so the desktop can match its windows with the installed program.
void SetApplicationIdentity();
