// SPDX-License-Identifier: GPL-3.0-or-later
// What both desktops answer alike: they have no page around the window.
#include "system.h"

#include "sound.h"

bool EventLoopOutlivesMain()
{
  return false;
}

bool WindowIsTheScreen()
{
  return false;
}

bool PageHidden()
{
  return false;
}

void WatchPageVisibility(QObject*, std::function<void()>) {}

TPageLayout PageLayout()
{
  return {};
}

bool WatchSoundKey(QObject*, std::function<void()>)
{
  return false;
}
