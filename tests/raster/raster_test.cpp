// SPDX-License-Identifier: GPL-3.0-or-later
// The rasteriser against the rules it reproduces: Qt's aliased fill and one-pixel outline
// (drawn by Qt's painter beside it) and Bresenham's line (stepped here by the textbook).
#include "ellipse.h"
#include "line.h"
#include "outline.h"
#include "polygon_fill.h"
#include "polygon_stroke.h"
#include "raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QPainter>

#include "colors.h"

namespace {

std::string Corners(const std::vector<TPoint>& corners)
{
  std::ostringstream text;
  for (const TPoint& p : corners) text << " (" << p.X << "," << p.Y << ")";
  return text.str();
}

// What Qt draws for the polygon: filled by the alternate rule, outlined by a cosmetic pen,
// or both, aliased.
void QtPolygon(QImage& image, const std::vector<TPoint>& corners, const QColor* fill,
               const QColor* outline)
{
  QPainter painter(&image);
  if (outline != nullptr)
    painter.setPen(QPen(*outline, 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  else
    painter.setPen(Qt::NoPen);
  if (fill != nullptr)
    painter.setBrush(*fill);
  else
    painter.setBrush(Qt::NoBrush);
  QVector<QPoint> points;
  for (const TPoint& p : corners) points.append(QPoint(p.X, p.Y));
  painter.drawPolygon(points.constData(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

// A regular polygon around (x, y), turned by an angle of its turn's and rounded to pixels.
std::vector<TPoint> Regular(int turn, int corners, double radius, int x, int y)
{
  std::vector<TPoint> outline;
  for (int i = 0; i < corners; ++i) {
    const double angle = turn * 0.173 + i * 2 * 3.14159265358979 / corners;
    outline.push_back({static_cast<int>(std::lround(x + radius * std::cos(angle))),
                       static_cast<int>(std::lround(y + radius * std::sin(angle)))});
  }
  return outline;
}

const QColor FillColour(40, 90, 200);
const QColor OutlineColour(0, 0, 0);

// The outline's rules where two edges meet, each at work in a small polygon: the pixels
// are Qt's.
struct OutlineCase {
  std::string name;
  std::vector<TPoint> corners;
};

TEST(Raster, OutlineCornersAreQts)
{
  const OutlineCase cases[] = {
      {"closing corner repeated", {{3, 3}, {14, 5}, {8, 13}, {3, 3}}},
      {"edge turning back along its own axis", {{2, 4}, {15, 6}, {5, 7}, {16, 12}}},
      {"edge turning back upright", {{4, 2}, {6, 15}, {8, 3}, {12, 14}}},
      {"edge one pixel long", {{3, 3}, {4, 3}, {12, 10}, {3, 11}}},
      {"edge one pixel long, diagonal", {{5, 5}, {6, 6}, {14, 4}, {9, 14}}},
      {"corner past the left side", {{-6, 4}, {12, 2}, {10, 14}}},
      {"corner past the right side and the bottom", {{3, 3}, {25, 9}, {8, 22}}},
      {"corner a pixel past a side", {{-1, 8}, {10, 1}, {12, 15}}},
      {"steep edges meeting shallow ones", {{8, 1}, {9, 16}, {2, 9}, {16, 8}}},
      {"all corners on one point", {{7, 7}, {7, 7}, {7, 7}}},
      {"flat, two edges along one row", {{2, 6}, {15, 6}, {9, 6}}},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.name + ":" + Corners(c.corners));
    QImage byRaster(18, 17, QImage::Format_RGB32);
    byRaster.fill(Qt::white);
    QImage byQt = byRaster.copy();
    ASSERT_TRUE(OutlinePolygon(*TRaster::Of(byRaster), c.corners, OutlineColour.rgb()));
    QtPolygon(byQt, c.corners, nullptr, &OutlineColour);
    EXPECT_TRUE(byRaster == byQt);
  }
}

// Polygons that Qt outlines by other rules are left to it.
TEST(Raster, LeavesBoxesAndLinesToQt)
{
  QImage image(12, 12, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage blank = image.copy();
  const TRaster raster = *TRaster::Of(image);
  const std::vector<std::vector<TPoint>> declined = {
      {{2, 2}, {9, 2}, {9, 8}, {2, 8}},
      {{2, 2}, {9, 2}, {9, 8}, {2, 8}, {2, 2}},
      {{2, 2}, {9, 7}},
  };
  for (const std::vector<TPoint>& corners : declined) {
    SCOPED_TRACE(Corners(corners));
    EXPECT_FALSE(OutlinePolygon(raster, corners, OutlineColour.rgb()));
    EXPECT_TRUE(image == blank);
  }
  TPolygonFill fill;
  EXPECT_FALSE(fill.Fill(raster, std::vector<TPoint>{{2, -1}, {9, 5}, {3, 8}}, FillColour.rgb()));
  EXPECT_FALSE(fill.Fill(raster, std::vector<TPoint>{{2, 1}, {9, 5}, {3, 12}}, FillColour.rgb()));
  EXPECT_FALSE(fill.Fill(raster, std::vector<TPoint>{{-13, 1}, {9, 5}, {3, 8}}, FillColour.rgb()));
  EXPECT_TRUE(image == blank);
}

// The raster holds only images of opaque 32-bit words.
TEST(Raster, IsMadeOnlyFromImagesOfWords)
{
  for (const QImage::Format format :
       {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
    QImage image(5, 3, format);
    const std::optional<TRaster> raster = TRaster::Of(image);
    ASSERT_TRUE(raster.has_value()) << format;
    EXPECT_EQ(raster->Width(), 5);
    EXPECT_EQ(raster->Height(), 3);
    EXPECT_GE(raster->Stride(), 5);
  }
  for (const QImage::Format format :
       {QImage::Format_RGB888, QImage::Format_RGB16, QImage::Format_Grayscale8,
        QImage::Format_RGBA8888, QImage::Format_RGBA64}) {
    QImage image(5, 3, format);
    EXPECT_FALSE(TRaster::Of(image).has_value()) << format;
  }
  QImage none;
  EXPECT_FALSE(TRaster::Of(none).has_value());
}

// A one-pixel line is Bresenham's: every line between two points of a small grid, in all
// eight directions and of every slope, covers the pixels of the textbook stepping, both
// ends included, within the picture and cut off at its edges.
TEST(Raster, LinesCoverBresenhamsPixels)
{
  const auto bresenham = [](QImage& image, QPoint from, QPoint to) {
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    for (QPoint p = from;;) {
      if (image.rect().contains(p)) image.setPixel(p, qRgb(0, 0, 0));
      if (p == to) break;
      const int doubled = 2 * error;
      if (doubled >= dy) {
        error += dy;
        p.rx() += sx;
      }
      if (doubled <= dx) {
        error += dx;
        p.ry() += sy;
      }
    }
  };
  QImage byRaster(24, 20, QImage::Format_RGB32);
  QImage expected(byRaster.size(), QImage::Format_RGB32);
  const TRaster raster = *TRaster::Of(byRaster);
  // The grid reaches two pixels past the left and top edges.
  for (int from = 0; from < 16 * 16; ++from)
    for (int to = 0; to < 16 * 16; ++to) {
      const QPoint a(from % 16 - 2, from / 16 - 2);
      const QPoint b(to % 16 + 4, to / 16 + 3);
      byRaster.fill(Qt::white);
      expected.fill(Qt::white);
      DrawLine(raster, {a.x(), a.y()}, {b.x(), b.y()}, qRgb(0, 0, 0));
      bresenham(expected, a, b);
      ASSERT_TRUE(byRaster == expected) << a.x() << "," << a.y() << " to " << b.x() << "," << b.y();
    }
}

// Polygons are filled and outlined pixel for pixel as Qt draws them, filled or not, with
// and without the outline, for convex ones like the frames' and for thin, crowded, concave
// and crossing ones, within the picture, at its edges and reaching past its sides.
TEST(Raster, PolygonsAreDrawnAsQtDrawsThem)
{
  QImage byRaster(61, 47, QImage::Format_RGB32);
  byRaster.fill(Qt::white);
  QImage byQt = byRaster.copy();
  const TRaster raster = *TRaster::Of(byRaster);
  TPolygonFill fill;
  std::mt19937 random(20261216);
  const auto coordinate = [&random](int size) {
    return std::uniform_int_distribution<int>(0, size - 1)(random);
  };
  int filledHere = 0;
  for (int turn = 0; turn < 6000; ++turn) {
    const int corners = 3 + turn % 18;
    std::vector<TPoint> outline;
    if (turn % 3 == 0) {
      outline = Regular(turn, corners, 2 + turn % 23, turn % 61, 23);
    } else if (turn % 3 == 1) {
      // Within the picture; every other one crowded into a few pixels, where edges are
      // a pixel or two long, run back along themselves and repeat corners.
      const int spread = (turn / 6) % 2 == 0 ? 7 : 61;
      const int left = coordinate(61 - std::min(spread, 60));
      const int top = coordinate(47 - std::min(spread, 46));
      for (int i = 0; i < corners; ++i)
        outline.push_back({left + coordinate(std::min(spread, 61 - left)),
                           top + coordinate(std::min(spread, 47 - top))});
    } else {
      // Reaching past the left and right sides, and every other one past the top and bottom.
      const bool rows = (turn / 6) % 2 == 0;
      for (int i = 0; i < corners; ++i)
        outline.push_back({coordinate(183) - 61, rows ? coordinate(47) : coordinate(107) - 30});
    }
    const QColor colour =
        QColor::fromRgb(0xff000000u | (0x102030u * static_cast<unsigned>(turn % 7 + 1)));
    const bool outlined = turn % 2 == 0;
    const bool filled = turn % 5 != 2;
    if (!filled && !outlined) continue;
    // A fill with rows past the top or bottom is left to Qt, as the canvas leaves it.
    if (filled && !fill.Fill(raster, outline, colour.rgb())) continue;
    filledHere += filled ? 1 : 0;
    if (outlined && !OutlinePolygon(raster, outline, OutlineColour.rgb()))
      QtPolygon(byRaster, outline, nullptr, &OutlineColour);
    QtPolygon(byQt, outline, filled ? &colour : nullptr, outlined ? &OutlineColour : nullptr);
    ASSERT_TRUE(byRaster == byQt) << "turn " << turn << ":" << Corners(outline);
  }
  EXPECT_GT(filledHere, 3000);
}

}  // namespace

namespace {

// At a screen's ratio the corners land between device pixels, and a one-pixel pen is wider
// than a device pixel: the fill is Qt's, and the outline its stroker's, pixel for pixel,
// corners on and beside pixel centres, joins, and the image's edges included.
TEST(Raster, PolygonsAreFilledAndOutlinedAsQtDrawsThemAtRatiosAboveOne)
{
  std::mt19937 random(20261219);
  for (const double ratio : {1.049102783203125, 1.25, 1.5272369384765625, 1.75, 2.0, 2.625}) {
    SCOPED_TRACE(ratio);
    const QSize size(static_cast<int>(61 * ratio), static_cast<int>(47 * ratio));
    QImage byRaster(size, QImage::Format_RGB32);
    byRaster.setDevicePixelRatio(ratio);
    QImage byQt = byRaster.copy();
    const TRaster raster = *TRaster::Of(byRaster);
    TPolygonFill fill;
    TPolygonStroke stroke;
    int filled = 0;
    int outlined = 0;
    for (int turn = 0; turn < 1500; ++turn) {
      const int corners = 3 + turn % 18;
      std::vector<TPoint> outline;
      if (turn % 2 == 0) {
        // Some reach past the sides and the top.
        outline = Regular(turn, corners, 2 + turn % 29, turn % 71 - 5, turn % 40);
      } else {
        for (int i = 0; i < corners; ++i)
          outline.push_back({std::uniform_int_distribution<int>(-20, 80)(random),
                             std::uniform_int_distribution<int>(-10, 56)(random)});
      }
      const QColor colour =
          QColor::fromRgb(0xff000000u | (0x102030u * static_cast<unsigned>(turn % 7 + 1)));
      byRaster.fill(Qt::white);
      byQt.fill(Qt::white);
      if (fill.Fill(raster, outline, colour.rgb(), ratio)) {
        ++filled;
        QtPolygon(byQt, outline, &colour, nullptr);
        ASSERT_TRUE(byRaster == byQt) << "fill, turn " << turn << ":" << Corners(outline);
      }
      if (stroke.Stroke(raster, outline, ratio, 1, OutlineColour.rgb())) {
        ++outlined;
        QPainter painter(&byQt);
        painter.setPen(QPen(OutlineColour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        QVector<QPoint> points;
        for (const TPoint& p : outline) points.append(QPoint(p.X, p.Y));
        painter.drawPolygon(points.constData(), static_cast<int>(points.size()), Qt::OddEvenFill);
        painter.end();
        ASSERT_TRUE(byRaster == byQt) << "outline, turn " << turn << ":" << Corners(outline);
      }
    }
    EXPECT_GT(filled, 300);
    EXPECT_GT(outlined, 700);
  }
}

// Ellipses of the frame's dots and a few other sizes, at every column and row of a window
// and at random, each compared with Qt's around it: the places it moves a kept shape to
// lie in every binade the window's coordinates reach, and across the binades' edges.
TEST(Raster, EllipsesAreDrawnAsQtDrawsThemAtRatiosAboveOne)
{
  std::mt19937 random(20261219);
  struct Size {
    int width;
    int height;
    int pen;
    bool filled;
  };
  const Size sizes[] = {
      {8, 8, 1, true}, {8, 8, 1, false}, {3, 3, 1, true}, {12, 7, 2, true}, {21, 20, 1, true}};
  for (const double ratio : {1.049102783203125, 1.25, 1.5272369384765625, 2.0, 2.625}) {
    SCOPED_TRACE(ratio);
    const QSize logical(1100, 620);
    QImage byRaster((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    byRaster.setDevicePixelRatio(ratio);
    byRaster.fill(Qt::white);
    QImage byQt = byRaster.copy();
    const TRaster raster = *TRaster::Of(byRaster);
    TEllipse ellipse;
    int drawn = 0;
    int left = 0;
    std::vector<QPoint> places;
    for (int x = -4; x < logical.width() + 4; ++x) places.emplace_back(x, 300 + x % 9);
    for (int y = -4; y < logical.height() + 4; ++y) places.emplace_back(500 + y % 13, y);
    for (int i = 0; i < 1500; ++i)
      places.emplace_back(std::uniform_int_distribution<int>(0, logical.width())(random),
                          std::uniform_int_distribution<int>(0, logical.height())(random));
    for (std::size_t i = 0; i < places.size(); ++i) {
      const Size& size = sizes[i % std::size(sizes)];
      const QRect box(places[i], QSize(size.width, size.height));
      const QColor pen(0, 0, 0);
      const QColor fill(255, 255, 0);
      if (!ellipse.Draw(raster, box, ratio, size.pen, pen.rgb(),
                        size.filled ? std::optional(fill.rgb()) : std::nullopt)) {
        ++left;
        continue;
      }
      ++drawn;
      {
        QPainter painter(&byQt);
        painter.setPen(QPen(pen, size.pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(size.filled ? QBrush(fill) : QBrush(Qt::NoBrush));
        painter.drawEllipse(box);
      }
      const QRect around = QRectF((QPointF(box.topLeft()) - QPointF(4, 4)) * ratio,
                                  (QPointF(box.bottomRight()) + QPointF(5, 5)) * ratio)
                               .toAlignedRect() &
                           byRaster.rect();
      ASSERT_TRUE(byRaster.copy(around) == byQt.copy(around))
          << "box " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
      // White again in device pixels, for the next.
      for (QImage* image : {&byRaster, &byQt})
        for (int y = around.top(); y <= around.bottom(); ++y)
          std::fill_n(reinterpret_cast<QRgb*>(image->scanLine(y)) + around.left(), around.width(),
                      QColor(Qt::white).rgb());
    }
    // Only those at the window's sides are left to Qt.
    EXPECT_GT(drawn, 3000);
    EXPECT_LT(left, 200);
  }
}

}  // namespace
