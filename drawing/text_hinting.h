// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

/// How the letters drawn on the picture are hinted. A Linux desktop's fontconfig says
/// (Debian's default: slight, vertical only) and Windows says; a page has no one to say
/// it and gets what Debian's default gives, so that its letters match. One source per
/// kind of system (text_hinting_desktop.cpp, text_hinting_web.cpp); the build picks one.
[[nodiscard]] QFont::HintingPreference PictureTextHinting();
