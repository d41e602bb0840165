// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_hinting.h"

// Leaves hinting to Qt's default, which follows the desktop's own settings.
QFont::HintingPreference PictureTextHinting()
{
  return QFont::PreferDefaultHinting;
}
