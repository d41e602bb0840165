// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "frame.h"
#include "kinematics.h"
#include "scene.h"

/// What a user does between two frames, as the window's handlers turn it into changes of
/// the scene and of the controls a frame reads.
enum class UserAction { Tick, Reset, FieldChange, ToggleCurve, TogglePolygon, Repaint };

struct UserStep {
  UserAction Action = UserAction::Tick;
  int Field = 0;                         ///< with FieldChange: 0 size, 1 corners, 2 offset
  const std::u16string* Text = nullptr;  ///< with FieldChange: the field's new text
};

/// How often each action comes, per thousand steps; the rest are repaints.
struct UserMix {
  int Tick = 0;
  int Reset = 0;
  int FieldChange = 0;
  int Toggle = 0;
};

/// A user acting at random, the same for every run with the same seed: the soak and the
/// identity tests drive frames with it. Field texts include malformed ones.
class RandomUser {
public:
  RandomUser(std::uint32_t seed, const UserMix& mix) : random_(seed), mix_(mix) {}

  UserStep Next()
  {
    const auto roll = static_cast<int>(random_() % 1000);
    if (roll < mix_.Tick) return {UserAction::Tick};
    if (roll < mix_.Tick + mix_.Reset) return {UserAction::Reset};
    if (roll < mix_.Tick + mix_.Reset + mix_.FieldChange) {
      const auto field = static_cast<int>(random_() % 3);
      const auto& texts = Texts[field];
      return {UserAction::FieldChange, field, &texts[random_() % std::size(texts)]};
    }
    if (roll < mix_.Tick + mix_.Reset + mix_.FieldChange + mix_.Toggle)
      return {(random_() % 2) == 0 ? UserAction::ToggleCurve : UserAction::TogglePolygon};
    return {UserAction::Repaint};
  }

  /// Texts for the size, corner and offset fields, in range, out of it and malformed.
  inline static const std::u16string Texts[3][9] = {
      {u"70", u"25", u"160", u"121", u"48", u"x", u"999", u"-7", u"2147483648"},
      {u"4", u"3", u"20", u"7", u"12x", u"-5", u"9", u"$1F", u""},
      {u"50", u"0", u"200", u"70", u"130", u"$1F", u"25", u"99999999999", u"abc"},
  };

private:
  std::mt19937 random_;
  UserMix mix_;
};

/// What the window's handlers do for the step, before the frame they draw.
inline void Apply(const UserStep& step, TScene& scene, TFrameControls& controls)
{
  switch (step.Action) {
  case UserAction::Tick: scene.Angle = AdvanceAngle(scene.Angle); break;
  case UserAction::Reset:
    scene.Angle = StartAngle;
    scene.Trace.Restart();
    break;
  case UserAction::FieldChange: {
    // The window reads every field each frame; the other two read as before.
    TFrameParameters& read = controls.Parameters;
    if (step.Field == 0) read.Apothem = ReadParameter(*step.Text, MinApothem, MaxApothem);
    if (step.Field == 1) read.Corners = ReadParameter(*step.Text, MinCorners, MaxCorners);
    if (step.Field == 2) read.Offset = ReadParameter(*step.Text, MinOffset, MaxOffset);
    scene.Trace.Restart();
    break;
  }
  case UserAction::ToggleCurve: controls.ShowCurve = !controls.ShowCurve; break;
  case UserAction::TogglePolygon: controls.ShowPolygon = !controls.ShowPolygon; break;
  case UserAction::Repaint: break;
  }
}
