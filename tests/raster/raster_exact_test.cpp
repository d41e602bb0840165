// SPDX-License-Identifier: GPL-3.0-or-later
// Each rasteriser on a tiny case with its pixels written out, as Qt's painter draws them
// too: what the sweeps against Qt (raster_test.cpp) find wrong, these show at a glance.
#include "ellipse.h"
#include "line.h"
#include "outline.h"
#include "polygon_fill.h"
#include "polygon_stroke.h"
#include "raster.h"
#include "scan_converter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPainter>

namespace {

// Turns small images into rows of characters and compares them with drawings kept in the source.
// The fill, outline, stroke and ellipse tests go through ExpectBothDraw, which gives our
// rasteriser and QPainter a blank image each and holds both to one drawing, so a failure's label
// tells which side departed from it. The line test checks our drawing alone, and the edge test
// compares the numbers ScanEdge returns without making an image.
constexpr QRgb Ink = 0xff000000;
constexpr QRgb Paper = 0xffffffff;
constexpr QRgb Fill = 0xffffff00;

// The image's pixels, a row a line: "#" the pen, "o" the fill, "." untouched.
std::vector<std::string> Pixels(const QImage& image)
{
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // The comparison is exact, so a blended or otherwise unexpected colour becomes "?", which no
      // expected drawing contains. The three constants carry full alpha because pixel() reports an
      // RGB32 pixel as opaque.
      row += pixel == Ink ? '#' : pixel == Fill ? 'o' : pixel == Paper ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

QImage Blank(int width, int height, double ratio = 1.0)
{
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Paper);
  // The ratio adds no pixels; it changes how QPainter maps coordinates. A 20 by 20 image at ratio
  // 2 is a 10 by 10 area to the painter, while Pixels still reads all 20 by 20.
  image.setDevicePixelRatio(ratio);
  return image;
}

// Drawn by ours (which must take it) and by Qt's painter on blank images of that many
// device pixels at that ratio: both give the pixels written out.
void ExpectBothDraw(QSize device, double ratio, const std::function<bool(const TRaster&)>& ours,
                    const std::function<void(QPainter&)>& qts, const std::vector<std::string>& expected)
{
  QImage image = Blank(device.width(), device.height(), ratio);
  // A rasteriser that declines the shape returns false, and the assertion then leaves this helper
  // before Qt's half runs.
  ASSERT_TRUE(ours(*TRaster::Of(image)));
  EXPECT_EQ(Pixels(image), expected) << "ours";
  QImage byQt = Blank(device.width(), device.height(), ratio);
  QPainter painter(&byQt);
  qts(painter);
  // Ends the painting before the image is read back.
  painter.end();
  EXPECT_EQ(Pixels(byQt), expected) << "Qt's";
}

QPen Pen(int width)
{
  // Width 0 is Qt's cosmetic pen, one device pixel wide at any ratio; width 1 grows with the
  // ratio, to two device pixels at 2. The join is named because QPen's default is a bevel, which
  // would cut the corners off.
  return QPen(QColor::fromRgb(Ink), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

QPolygon Polygon(const std::vector<TPoint>& corners)
{
  // The first corner is not repeated at the end, as drawPolygon closes the shape itself.
  QPolygon polygon;
  for (const TPoint& p : corners) polygon << QPoint(p.X, p.Y);
  return polygon;
}

struct TEdgeCase {
  const char* Name;
  std::int64_t Ax, Ay, Bx, By;
  // Empty when ScanEdge is expected to refuse the edge.
  std::optional<TScanEdge> Expected;
};

// In 26.6: one pixel is 64. Rows are sampled through their centres (32, 96, ...), and a
// crossing is kept in 16.16, half a pixel to the right.
TEST(RasterExact, ScanEdgeCrossesTheRowsWhoseCentresItSpans)
{
  // The upright edge lies at pixel 1, so X is 65536 + 32768 = 98304. The diagonal is followed from
  // its upper end: at the first centre, y 32, it is at x 224, or 3.5 pixels, which gives 229376 +
  // 32768 = 262144, and the winding of -1 keeps its upward direction. Between y 10 and 20 lies no
  // centre, so Last is one less than First. The last edge moves 2^24 pixels a row, 2^40 in 16.16,
  // beyond 32 bits.
  const TEdgeCase cases[] = {
      {"upright, down four rows at x 1", 64, 0, 64, 256, TScanEdge{98304, 0, 0, 3, 1}},
      {"diagonal, drawn upwards", 0, 256, 256, 0, TScanEdge{262144, -65536, 0, 3, -1}},
      {"short of any row's centre", 0, 10, 640, 20, TScanEdge{32768, 0, 0, -1, 1}},
      {"too flat for Qt's int", 0, 0, std::int64_t{1} << 30, 64, std::nullopt},
  };
  for (const TEdgeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TScanEdge> edge = ScanEdge(c.Ax, c.Ay, c.Bx, c.By, 0, 100);
    // Must come before the fields are compared: once both sides agree, the check on edge alone
    // also guards the reads of c.Expected.
    ASSERT_EQ(edge.has_value(), c.Expected.has_value());
    if (!edge) continue;
    EXPECT_EQ(edge->X, c.Expected->X);
    EXPECT_EQ(edge->Slope, c.Expected->Slope);
    EXPECT_EQ(edge->First, c.Expected->First);
    EXPECT_EQ(edge->Last, c.Expected->Last);
    EXPECT_EQ(edge->Winding, c.Expected->Winding);
  }
}

TEST(RasterExact, LineIsBresenhamsWithBothEnds)
{
  QImage image = Blank(7, 3);
  // Seven columns share three rows: y grows by a third per column and is rounded, so columns 0 and
  // 1 stay in row 0, 2 to 4 fall in row 1, and 5 and 6 in row 2.
  DrawLine(*TRaster::Of(image), {0, 0}, {6, 2}, Ink);
  EXPECT_EQ(Pixels(image), (std::vector<std::string>{
                               "##.....",
                               "..###..",
                               ".....##",
                           }));
}

TEST(RasterExact, FillTakesThePixelsWhoseCentresAreInside)
{
  const std::vector<TPoint> corners{{1, 1}, {7, 1}, {1, 5}};
  // The slanted side is at x = 7 - 1.5 * (y - 1). Through the centres of row 1, y 1.5, it lies at
  // 6.25, so the pixel centred on 5.5 is the last one filled; in row 4 it lies at 1.75 and leaves
  // one pixel.
  const std::vector<std::string> expected{
      ".........",
      ".ooooo...",
      ".oooo....",
      ".oo......",
      ".o.......",
      ".........",
      ".........",
  };
  ExpectBothDraw(
      {9, 7}, 1.0, [&](const TRaster& raster) { return TPolygonFill().Fill(raster, corners, Fill); },
      [&](QPainter& painter) {
        // Without this Qt would add an outline over the fill's edge.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(Fill));
        painter.drawPolygon(Polygon(corners), Qt::OddEvenFill);
      },
      expected);
}

TEST(RasterExact, OutlineIsQtsCosmeticPen)
{
  const std::vector<TPoint> corners{{1, 1}, {7, 1}, {1, 5}};
  // The same triangle as in the fill test, but here the corners name pixels that are themselves
  // drawn: the outline reaches column 7 and row 5, which the fill leaves untouched.
  const std::vector<std::string> expected{
      ".........",
      ".#######.",
      ".#...#...",
      ".#.##....",
      ".##......",
      ".#.......",
      ".........",
  };
  ExpectBothDraw(
      {9, 7}, 1.0, [&](const TRaster& raster) { return OutlinePolygon(raster, corners, Ink); },
      [&](QPainter& painter) {
        painter.setPen(Pen(0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(Polygon(corners), Qt::OddEvenFill);
      },
      expected);
}

TEST(RasterExact, StrokeAtTwiceTheRatioIsQtsWidePen)
{
  const std::vector<TPoint> corners{{1, 1}, {6, 2}, {2, 5}};
  // Doubled, the corners are (2,2), (12,4) and (4,10) in device pixels. The pen is two device
  // pixels wide and reaches one to each side of the path, so the drawing begins at column 1, row
  // 1.
  const std::vector<std::string> expected{
      "................",
      ".####...........",
      ".#########......",
      ".##.##########..",
      "..##.....####...",
      "..##....####....",
      "..##...###......",
      "..##..###.......",
      "...#####........",
      "...###..........",
      "...##...........",
      "...#............",
      "................",
      "................",
  };
  ExpectBothDraw(
      {16, 14}, 2.0, [&](const TRaster& raster) { return TPolygonStroke().Stroke(raster, corners, 2.0, 1, Ink); },
      [&](QPainter& painter) {
        painter.setPen(Pen(1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(Polygon(corners), Qt::OddEvenFill);
      },
      expected);
}

TEST(RasterExact, EllipseAtTwiceTheRatioIsQtsDot)
{
  // A dot's size; the image a margin larger, as the rasteriser draws only ellipses wholly
  // inside it.
  const QRect box(3, 3, 3, 3);
  // The box spans device pixels 6 to 12, and the pen adds one on each side, so the dot covers
  // columns and rows 5 to 12, with the fill showing in the middle four.
  const std::vector<std::string> expected{
      "....................",
      "....................",
      "....................",
      "....................",
      "....................",
      ".......####.........",
      "......######........",
      ".....###oo###.......",
      ".....##oooo##.......",
      ".....##oooo##.......",
      ".....###oo###.......",
      "......######........",
      ".......####.........",
      "....................",
      "....................",
      "....................",
      "....................",
      "....................",
      "....................",
      "....................",
  };
  ExpectBothDraw(
      {20, 20}, 2.0, [&](const TRaster& raster) { return TEllipse().Draw(raster, box, 2.0, 1, Ink, Fill); },
      [&](QPainter& painter) {
        painter.setPen(Pen(1));
        painter.setBrush(QColor::fromRgb(Fill));
        painter.drawEllipse(box);
      },
      expected);
}

}  // namespace
