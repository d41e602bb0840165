// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>


namespace {

std::vector<TPanelBox> Controls(const TPanelControls& laid)
{
  std::vector<TPanelBox> boxes;
  for (const TPanelControls::TParameter& parameter : laid.Parameters)
    boxes.insert(boxes.end(), {parameter.Label, parameter.Field, parameter.Arrows});
  boxes.insert(boxes.end(), {laid.ShowCurve, laid.ShowPolygon, laid.StartStop, laid.Reset});
  return boxes;
}

bool Meet(const TPanelBox& a, const TPanelBox& b)
{
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

bool Inside(const TPanelBox& box, const TPanelSize& room)
{
  return box.X >= 0 && box.Y >= 0 && box.X + box.Width <= room.Width && box.Y + box.Height <= room.Height;
}

// A panel for each pointer in each of its column counts, and the least target WCAG 2.2
// asks for it: 24 CSS pixels for a mouse (2.5.8), 44 for a finger (2.5.5).
struct PanelCase {
  TPointer Pointer;
  int Columns;
  int LeastTarget;
};

void PrintTo(const PanelCase& c, std::ostream* out)
{
  *out << (c.Pointer == TPointer::Coarse ? "finger, " : "mouse, ") << c.Columns << " columns";
}

class Panel : public testing::TestWithParam<PanelCase> {};

TEST_P(Panel, EveryControlATargetInsideTheRoomItNeedsAndApart)
{
  const TPanelSize room = PanelSize(GetParam().Pointer, GetParam().Columns);
  const std::vector<TPanelBox> boxes = Controls(LayOutPanel(GetParam().Pointer, GetParam().Columns, room));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(boxes[i].Width, GetParam().LeastTarget);
    EXPECT_GE(boxes[i].Height, GetParam().LeastTarget);
    EXPECT_TRUE(Inside(boxes[i], room)) << boxes[i].X << "," << boxes[i].Y;
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Meet(boxes[i], boxes[j])) << j;
  }
}

// The room the page reserves is the room the controls take: as much margin on every side,
// nothing beyond it, nothing short of it.
TEST_P(Panel, TheRoomReservedIsTheRoomTakenWithEqualMargins)
{
  const TPanelSize room = PanelSize(GetParam().Pointer, GetParam().Columns);
  const std::vector<TPanelBox> boxes = Controls(LayOutPanel(GetParam().Pointer, GetParam().Columns, room));
  int left = room.Width, top = room.Height, right = 0, bottom = 0;
  for (const TPanelBox& box : boxes) {
    left = std::min(left, box.X);
    top = std::min(top, box.Y);
    right = std::max(right, box.X + box.Width);
    bottom = std::max(bottom, box.Y + box.Height);
  }
  EXPECT_EQ(left, room.Width - right);
  EXPECT_EQ(top, room.Height - bottom);
  EXPECT_EQ(left, top);
  EXPECT_GE(left, 8);
}

// Given more room than it needs, the panel keeps its controls together, centred.
TEST_P(Panel, CentredInARoomToSpare)
{
  const TPanelSize needed = PanelSize(GetParam().Pointer, GetParam().Columns);
  const TPanelControls tight = LayOutPanel(GetParam().Pointer, GetParam().Columns, needed);
  const TPanelControls spare =
      LayOutPanel(GetParam().Pointer, GetParam().Columns, {needed.Width + 100, needed.Height + 60});
  const std::vector<TPanelBox> before = Controls(tight);
  const std::vector<TPanelBox> after = Controls(spare);
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i], (TPanelBox{before[i].X + 50, before[i].Y + 30, before[i].Width, before[i].Height}));
  }
}

// Each column is one straight edge on either side: the labels, check boxes and the first
// button on the left; the arrows, check boxes and the second button on the right.
TEST_P(Panel, ColumnsHaveStraightEdges)
{
  const TPanelControls laid =
      LayOutPanel(GetParam().Pointer, GetParam().Columns, PanelSize(GetParam().Pointer, GetParam().Columns));
  const auto right = [](const TPanelBox& box) { return box.X + box.Width; };
  std::vector<int> lefts, rights;
  for (const TPanelControls::TParameter& parameter : laid.Parameters) {
    lefts.push_back(parameter.Label.X);
    rights.push_back(right(parameter.Arrows));
  }
  for (const TPanelBox& box : {laid.ShowCurve, laid.ShowPolygon}) {
    lefts.push_back(box.X);
    rights.push_back(right(box));
  }
  lefts.push_back(laid.StartStop.X);
  rights.push_back(right(laid.Reset));
  const std::size_t columns = std::size_t(GetParam().Columns);
  const std::size_t rows = 6 / columns;
  for (std::size_t row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(lefts[row], lefts[row / rows * rows]);
    EXPECT_EQ(rights[row], rights[row / rows * rows]);
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, Panel,
                         testing::Values(PanelCase{TPointer::Coarse, 1, 44}, PanelCase{TPointer::Coarse, 2, 44},
                                         PanelCase{TPointer::Coarse, 3, 44}, PanelCase{TPointer::Coarse, 6, 44},
                                         PanelCase{TPointer::Fine, 1, 24}, PanelCase{TPointer::Fine, 2, 24},
                                         PanelCase{TPointer::Fine, 3, 24}, PanelCase{TPointer::Fine, 6, 24}));

}  // namespace
