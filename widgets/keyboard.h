// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

/// Lets Enter and Return press the focused button or check box inside window, as Space
/// does; Qt's buttons outside dialogs only take Space.
void PressButtonsWithEnter(QWidget* window);
