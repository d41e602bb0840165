// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <QPainter>

#include "bitmap.h"

namespace {

// The box of pixels that are not white, as left, top, right, bottom (inclusive).
QRect Covered(const QImage& image, QRgb background = qRgb(255, 255, 255))
{
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
  return box;
}

// A ratio's test name: x125 for 1.25. Built by appending, as GCC 12 warns falsely about
// a string literal + std::string here.
std::string RatioName(const testing::TestParamInfo<double>& param)
{
  std::string name(1, 'x');
  name += std::to_string(static_cast<int>(param.param * 100));
  return name;
}

struct BoxCase {
  std::string name;
  std::function<void(TCanvas&)> draw;
  QRect covered;  // left, top, width, height
};

TEST(Canvas, BoxAndPixelRules)
{
  const BoxCase cases[] = {
      {"rectangle with pen covers x1..x2-1",
       [](TCanvas& c) { c.Rectangle(1, 2, 5, 7); }, QRect(1, 2, 4, 5)},
      {"rectangle without pen fills x1..x2-2",
       [](TCanvas& c) {
         c.Pen.Style = TPenStyle::Clear;
         c.Brush.SetColor(clRed);
         c.Rectangle(1, 2, 5, 7);
       },
       QRect(1, 2, 3, 4)},
      {"ellipse fills its box, 9 pixels across for a dot",
       [](TCanvas& c) {
         c.Brush.SetColor(clYellow);
         c.Ellipse(6 - 4, 6 - 4, 6 + 5, 6 + 5);
       },
       QRect(2, 2, 9, 9)},
      {"horizontal line", [](TCanvas& c) { c.MoveTo(1, 3); c.LineTo(8, 3); }, QRect(1, 3, 8, 1)},
      {"diagonal line", [](TCanvas& c) { c.MoveTo(2, 2); c.LineTo(7, 7); }, QRect(2, 2, 6, 6)},
      {"two-pixel pen covers the row above and the row of the line",
       [](TCanvas& c) {
         c.Pen.Width = 2;
         c.MoveTo(0, 5);
         c.LineTo(12, 5);
       },
       QRect(0, 4, 12, 2)},
      {"polygon outline and fill",
       [](TCanvas& c) {
         const TPoint square[] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}};
         c.Brush.SetColor(clRed);
         c.Polygon(square);
       },
       QRect(1, 1, 9, 9)},
      {"move draws nothing", [](TCanvas& c) { c.MoveTo(3, 3); }, QRect()},
      {"clear pen draws no line",
       [](TCanvas& c) {
         c.Pen.Style = TPenStyle::Clear;
         c.MoveTo(0, 0);
         c.LineTo(9, 9);
       },
       QRect()},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap bitmap(12, 12);
    c.draw(bitmap.Canvas());
    EXPECT_EQ(Covered(bitmap.Finished()), c.covered);
  }
}

TEST(Canvas, BitmapStartsWhite)
{
  TBitmap bitmap(7, 5);
  EXPECT_EQ(bitmap.Width(), 7);
  EXPECT_EQ(bitmap.Height(), 5);
  EXPECT_EQ(Covered(bitmap.Finished()), QRect());
}

TEST(Canvas, ColoursHaveRedInTheLowByte)
{
  EXPECT_EQ(ToQColor(TColor{0xFF8080}), QColor(128, 128, 255));
  EXPECT_EQ(ToQColor(TColor{0x80CFCF}), QColor(207, 207, 128));
  EXPECT_EQ(ToQColor(clYellow), QColor(255, 255, 0));
  EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
}

TEST(Canvas, PenWritesExactColoursWithoutBlending)
{
  TBitmap bitmap(12, 12);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Color = TColor{0x80CFCF};
  canvas.MoveTo(0, 0);
  canvas.LineTo(11, 5);
  const QImage& image = bitmap.Finished();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const QRgb pixel = image.pixel(x, y);
      EXPECT_TRUE(pixel == qRgb(255, 255, 255) || pixel == qRgb(207, 207, 128)) << x << "," << y;
    }
}

TEST(Canvas, BrushColourAndStyleRules)
{
  TBrush brush;
  EXPECT_EQ(brush.Style(), TBrushStyle::Solid);
  EXPECT_EQ(brush.Color(), clWhite);
  brush.SetColor(clYellow);
  brush.SetStyle(TBrushStyle::Clear);
  EXPECT_EQ(brush.Color(), clWhite);  // clearing resets the colour
  brush.SetColor(clRed);
  EXPECT_EQ(brush.Style(), TBrushStyle::Solid);  // a colour makes it solid again
  brush.SetStyle(TBrushStyle::ForwardDiagonal);
  brush.SetColor(clBlue);
  EXPECT_EQ(brush.Style(), TBrushStyle::ForwardDiagonal);  // only a clear brush turns solid
}

// The forward-diagonal hatch runs from upper left to lower right and leaves what is
// between its lines untouched.
TEST(Canvas, ForwardDiagonalHatchKeepsTheBackground)
{
  TBitmap bitmap(24, 24);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Style = TPenStyle::Clear;
  canvas.Brush.SetColor(clRed);
  canvas.Rectangle(0, 0, 25, 25);
  canvas.Brush.SetColor(clBlue);
  canvas.Brush.SetStyle(TBrushStyle::ForwardDiagonal);
  canvas.Rectangle(0, 0, 25, 25);
  const QImage& image = bitmap.Finished();
  // Lines down to the right, eight pixels apart, fixed to the picture: through every
  // pixel whose x - y is a multiple of 8, wherever the box begins.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      ASSERT_EQ(image.pixel(x, y), (x - y) % 8 == 0 ? qRgb(0, 0, 255) : qRgb(255, 0, 0))
          << x << "," << y;
}

// On a denser screen a pixel of the picture is the block of device pixels from
// round(x * ratio) up to round((x + 1) * ratio): one-pixel lines and the hatch cover
// whole blocks, the lines' pixels Bresenham's and the hatch's where x - y is a multiple
// of 8, at ratios whose blocks differ in size.
class ScaledPixels : public testing::TestWithParam<double> {};

TEST_P(ScaledPixels, LinesAndHatchCoverWholeBlocks)
{
  const double ratio = GetParam();
  // The picture pixel a device pixel belongs to, found by walking the blocks.
  const auto pictureOf = [ratio](int device) {
    int x = 0;
    while (std::lround((x + 1) * ratio) <= device) ++x;
    return x;
  };
  const QSize size(40, 30);
  TBitmap bitmap(size.width(), size.height(), ratio);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Style = TPenStyle::Clear;
  canvas.Brush.SetColor(clBlue);
  canvas.Brush.SetStyle(TBrushStyle::ForwardDiagonal);
  canvas.Rectangle(3, 2, 22, 29);
  canvas.Pen = TPen{clRed, 1, TPenStyle::Solid};
  canvas.MoveTo(24, 1);
  canvas.LineTo(38, 27);
  canvas.LineTo(25, 20);
  // Off the picture's sides, a line leaves the blocks there alone.
  canvas.MoveTo(31, -5);
  canvas.LineTo(46, 9);
  canvas.MoveTo(-3, 29);
  canvas.LineTo(7, 33);
  // The picture as its pixels should be: the hatch box 3..20 x 2..27, then the lines.
  std::vector<std::vector<QRgb>> expected(
      static_cast<std::size_t>(size.height()),
      std::vector<QRgb>(static_cast<std::size_t>(size.width()), qRgb(255, 255, 255)));
  const auto at = [&expected](int x, int y) -> QRgb& {
    return expected[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
  };
  for (int y = 2; y <= 27; ++y)
    for (int x = 3; x <= 20; ++x)
      if ((x - y) % 8 == 0) at(x, y) = qRgb(0, 0, 255);
  const auto line = [&at, size](QPoint from, QPoint to) {
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    int error = dx + dy;
    for (QPoint p = from;;) {
      if (QRect(QPoint(0, 0), size).contains(p)) at(p.x(), p.y()) = qRgb(255, 0, 0);
      if (p == to) break;
      const int doubled = 2 * error;
      if (doubled >= dy) {
        error += dy;
        p.rx() += from.x() < to.x() ? 1 : -1;
      }
      if (doubled <= dx) {
        error += dx;
        p.ry() += from.y() < to.y() ? 1 : -1;
      }
    }
  };
  line({24, 1}, {38, 27});
  line({38, 27}, {25, 20});
  line({31, -5}, {46, 9});
  line({-3, 29}, {7, 33});
  const QImage& image = bitmap.Finished();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int column = pictureOf(x);
      const int row = pictureOf(y);
      if (column >= size.width() || row >= size.height()) continue;
      ASSERT_EQ(image.pixel(x, y), at(column, row))
          << "device " << x << "," << y << ", picture " << column << "," << row;
    }
}

// 1055 / 1006: a phone's, where the blocks' edges fall on no simple fraction.
INSTANTIATE_TEST_SUITE_P(Ratios, ScaledPixels,
                         testing::Values(1.0, 1.25, 1.5, 2.0, 1055.0 / 1006.0), RatioName);

TEST(Canvas, TextIsTransparentWhileTheBrushIsClear)
{
  TBitmap bitmap(40, 30);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush.SetColor(clYellow);
  canvas.Brush.SetStyle(TBrushStyle::Clear);
  canvas.TextOut(2, 2, QStringLiteral("M"));
  const QImage& image = bitmap.Finished();
  bool anyInk = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      EXPECT_NE(image.pixel(x, y), qRgb(255, 255, 0));
      anyInk = anyInk || image.pixel(x, y) != qRgb(255, 255, 255);
    }
  EXPECT_TRUE(anyInk);
  EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));

  // A solid brush fills the text's cell, starting at the given corner.
  canvas.Brush.SetColor(clYellow);
  canvas.TextOut(20, 10, QStringLiteral("F"));
  EXPECT_EQ(image.pixel(20, 10), qRgb(255, 255, 0));
  EXPECT_EQ(image.pixel(19, 10), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(20, 9), qRgb(255, 255, 255));
}

TEST(Canvas, DrawCopiesEveryPixelOpaque)
{
  TBitmap source(4, 3);
  source.Canvas().Pen.Color = clBlue;
  source.Canvas().MoveTo(0, 1);
  source.Canvas().LineTo(3, 1);
  source.EndDrawing();
  QImage target(6, 6, QImage::Format_RGB32);
  target.fill(Qt::black);
  TCanvas canvas(&target);
  canvas.Draw(1, 2, source.Image());
  canvas.Draw(5, 5, source.Image());  // clipped to the target
  EXPECT_EQ(target.pixel(0, 2), qRgb(0, 0, 0));
  EXPECT_EQ(target.pixel(1, 2), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(1, 3), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(4, 3), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(4, 4), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(Canvas, EmptyBitmapDrawsNothing)
{
  TBitmap empty(0, 0);
  EXPECT_TRUE(empty.Empty());
  empty.Canvas().Rectangle(0, 0, 5, 5);
  empty.Canvas().TextOut(0, 0, QStringLiteral("M"));
  QImage target(3, 3, QImage::Format_RGB32);
  target.fill(Qt::black);
  TCanvas canvas(&target);
  canvas.Draw(0, 0, empty.Image());
  EXPECT_EQ(target.pixel(0, 0), qRgb(0, 0, 0));
}

// A measuring canvas draws nothing and reports the box an image's canvas reports for the
// same steps, at every ratio: the frame's changed area is taken from it.
TEST(Canvas, MeasuringReportsTheBoxesOfDrawing)
{
  const std::vector<BoxCase> steps = {
      {"rectangle", [](TCanvas& c) { c.Rectangle(10, 12, 30, 20); }, {}},
      {"fill without pen",
       [](TCanvas& c) {
         c.Pen.Style = TPenStyle::Clear;
         c.Rectangle(4, 6, 20, 15);
       },
       {}},
      {"hatch without pen",
       [](TCanvas& c) {
         c.Pen.Style = TPenStyle::Clear;
         c.Brush.SetStyle(TBrushStyle::ForwardDiagonal);
         c.Rectangle(3, 40, 50, 49);
       },
       {}},
      {"thin line", [](TCanvas& c) { c.MoveTo(60, 5); c.LineTo(20, 33); }, {}},
      {"wide line", [](TCanvas& c) { c.Pen.Width = 3; c.MoveTo(5, 5); c.LineTo(44, 9); }, {}},
      {"polygon", [](TCanvas& c) { c.Polygon(std::vector<TPoint>{{8, 30}, {40, 2}, {55, 47}}); }, {}},
      {"ellipse", [](TCanvas& c) { c.Ellipse(17, 21, 26, 30); }, {}},
      {"text", [](TCanvas& c) { c.TextOut(50, 40, QStringLiteral("MF")); }, {}},
      {"past the edge", [](TCanvas& c) { c.Rectangle(-5, 50, 70, 90); }, {}},
  };
  for (const double ratio : {1.0, 1.25, 2.0}) {
    for (const BoxCase& step : steps) {
      TBitmap bitmap(64, 56, ratio);
      TCanvas measure(QSize(64, 56), ratio);
      step.draw(bitmap.Canvas());
      step.draw(measure);
      EXPECT_EQ(measure.Drawn(), bitmap.Canvas().Drawn()) << step.name << " at " << ratio;
      EXPECT_FALSE(measure.Drawn().isEmpty()) << step.name;
    }
  }
}

// The ground is copied in and the sky filled over exactly the device pixels an area
// covers, on images of 32-bit words with and without alpha, which opaque pixels share.
TEST(Canvas, CopyAndFillCoverTheAreasDevicePixels)
{
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (const double ratio : {1.0, 1.5}) {
      TBitmap source(20, 10, ratio);
      source.Canvas().Brush.SetColor(clBlue);
      source.Canvas().Pen.Style = TPenStyle::Clear;
      source.Canvas().Rectangle(0, 0, 21, 11);
      const QImage& pixels = source.Finished();
      QImage target(pixels.size(), format);
      target.setDevicePixelRatio(ratio);
      target.fill(Qt::black);
      TCanvas canvas(&target);
      canvas.CopyArea(pixels, QRect(3, 2, 5, 4));
      canvas.FillArea(QRect(11, 5, 3, 3), clRed);
      canvas.Release();
      const auto device = [ratio](double at) { return static_cast<int>(at * ratio); };
      // Inside each area, at its device edges, and just outside them.
      EXPECT_EQ(target.pixel(device(3), device(2)), qRgb(0, 0, 255));
      EXPECT_EQ(target.pixel(device(8) - 1, device(6) - 1), qRgb(0, 0, 255));
      EXPECT_EQ(target.pixel(device(8) + 1, device(6) + 1), qRgb(0, 0, 0));
      EXPECT_EQ(target.pixel(device(3) - 1, device(2)), qRgb(0, 0, 0));
      EXPECT_EQ(target.pixel(device(11), device(5)), qRgb(255, 0, 0));
      EXPECT_EQ(target.pixel(device(14) - 1, device(8) - 1), qRgb(255, 0, 0));
      EXPECT_EQ(target.pixel(device(14) + 1, device(8)), qRgb(0, 0, 0));
    }
  }
}

// The painter keeps the letters' pen and font between texts: each letter still takes the
// colour and size asked for, after lines of other pens and after letters of other colours.
TEST(Canvas, LettersTakeTheirOwnColourAndSizeBetweenOtherDrawing)
{
  struct Letter {
    int x;
    TColor color;
    int height;
    bool lineAfter;  ///< a line of another pen follows, below the letters
  };
  const std::vector<Letter> letters = {{2, clRed, 11, true},
                                       {22, clRed, 11, false},
                                       {42, clBlue, 11, false},
                                       {62, clBlue, 15, false},
                                       {82, clRed, 15, false}};
  TBitmap bitmap(100, 30);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush.SetStyle(TBrushStyle::Clear);
  for (const Letter& letter : letters) {
    canvas.Font.Color = letter.color;
    canvas.Font.PixelHeight = letter.height;
    canvas.TextOut(letter.x, 2, QStringLiteral("M"));
    if (!letter.lineAfter) continue;
    canvas.Pen = TPen{TColor{0x00FF00}, 2, TPenStyle::Solid};
    canvas.MoveTo(letter.x, 27);
    canvas.LineTo(letter.x + 10, 27);
  }
  const QImage image = bitmap.Finished().copy();
  for (const Letter& letter : letters) {
    TBitmap alone(20, 24);
    alone.Canvas().Brush.SetStyle(TBrushStyle::Clear);
    alone.Canvas().Font.Color = letter.color;
    alone.Canvas().Font.PixelHeight = letter.height;
    alone.Canvas().TextOut(2, 2, QStringLiteral("M"));
    EXPECT_TRUE(image.copy(letter.x - 2, 0, 20, 24) == alone.Finished()) << letter.x;
  }
}

// The canvas's painter is clipped to its whole image, so that Qt takes its quicker road
// for outlines: the polygons, lines and dots come out as an unclipped painter draws them,
// those reaching past the image included.
TEST(Canvas, ClippedToTheImageDrawsWhatAnUnclippedPainterDraws)
{
  QImage byCanvas(120, 90, QImage::Format_ARGB32_Premultiplied);
  byCanvas.fill(Qt::white);
  QImage byPainter = byCanvas.copy();
  TCanvas canvas(&byCanvas);
  QPainter painter(&byPainter);
  for (int turn = 0; turn < 40; ++turn) {
    std::vector<TPoint> outline;
    for (int i = 0; i < 3 + turn % 5; ++i) {
      const double angle = turn * 0.37 + i * 2 * 3.14159265358979 / (3 + turn % 5);
      outline.push_back({static_cast<int>(std::lround(turn * 3 + 60 * std::cos(angle))),
                         static_cast<int>(std::lround(turn * 2 + 60 * std::sin(angle)))});
    }
    canvas.Pen = TPen{turn % 2 == 0 ? clBlack : clBlue, 1, TPenStyle::Solid};
    canvas.Brush.SetColor(turn % 3 == 0 ? clYellow : clRed);
    canvas.Polygon(outline);
    canvas.Pen.Width = 2;
    canvas.MoveTo(outline[0].X, outline[0].Y);
    canvas.LineTo(outline[1].X, outline[1].Y);
    canvas.Pen.Width = 1;
    canvas.Ellipse(outline[2].X - 4, outline[2].Y - 4, outline[2].X + 5, outline[2].Y + 5);

    QVector<QPoint> points;
    for (const TPoint& p : outline) points.append(QPoint(p.X, p.Y));
    painter.setPen(QPen(ToQColor(turn % 2 == 0 ? clBlack : clBlue), 0, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(ToQColor(turn % 3 == 0 ? clYellow : clRed));
    painter.drawPolygon(points.constData(), static_cast<int>(points.size()), Qt::OddEvenFill);
    painter.setPen(QPen(ToQColor(turn % 2 == 0 ? clBlack : clBlue), 2, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.drawLine(points[0], points[1]);
    painter.setPen(QPen(ToQColor(turn % 2 == 0 ? clBlack : clBlue), 0, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.drawEllipse(QRect(points[2].x() - 4, points[2].y() - 4, 8, 8));
  }
  canvas.Release();
  painter.end();
  EXPECT_TRUE(byCanvas == byPainter);
}

// On an image whose pixels are not 32-bit words the canvas draws through Qt, never
// writing words into it: the same picture as on words, within the image, at any ratio.
class OtherFormats : public testing::TestWithParam<double> {};

TEST_P(OtherFormats, DrawThroughQtInsideTheImage)
{
  const double ratio = GetParam();
  const auto draw = [ratio](QImage::Format format) {
    QImage image(QSize(31, 23) * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QImage ground(image.size(), QImage::Format_RGB32);
    ground.setDevicePixelRatio(ratio);
    ground.fill(Qt::darkGreen);
    TCanvas canvas(&image);
    canvas.ReuseEllipses(true);
    canvas.FillArea(QRect(0, 15, 31, 8), clYellow);
    canvas.CopyArea(ground, QRect(0, 19, 31, 4));
    canvas.Pen.Style = TPenStyle::Clear;
    canvas.Brush.SetColor(clBlue);
    canvas.Brush.SetStyle(TBrushStyle::ForwardDiagonal);
    canvas.Rectangle(-3, -2, 35, 26);
    canvas.Pen = TPen{clRed, 1, TPenStyle::Solid};
    canvas.Brush.SetColor(clYellow);
    const TPoint corners[] = {{4, 3}, {20, 1}, {26, 14}, {9, 18}};
    canvas.Polygon(corners);
    canvas.Brush.SetStyle(TBrushStyle::Solid);
    for (int i = 0; i < 12; ++i) {
      canvas.MoveTo(-2 + 3 * i, 24);
      canvas.LineTo(33 - 2 * i, -1 + i);
    }
    canvas.Ellipse(25, 17, 34, 26);
    canvas.Ellipse(2, 2, 11, 11);
    canvas.Release();
    return image.convertToFormat(QImage::Format_RGB32);
  };
  const QImage onWords = draw(QImage::Format_RGB32);
  for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB16}) {
    SCOPED_TRACE(format);
    // 16-bit pixels keep fewer bits of each colour: both pictures go through them.
    const QImage expected = onWords.convertToFormat(format).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(draw(format) == expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, OtherFormats, testing::Values(1.0, 1.5, 2.0),
                         RatioName);

// Reused ellipses leave the pixels of drawn ones, at every place within a device pixel,
// across the whole drawing area and clipped at its edges, and tell their kinds apart; a
// hatched one is drawn, its lines fixed to the image.
class ReusedEllipses : public testing::TestWithParam<double> {};

TEST_P(ReusedEllipses, LeaveThePixelsOfDrawnOnes)
{
  const double ratio = GetParam();
  TBitmap drawn(1006, 497, ratio);
  TBitmap reused(1006, 497, ratio);
  reused.Canvas().ReuseEllipses(true);
  QRect drawnBox;
  QRect reusedBox;
  for (TBitmap* bitmap : {&drawn, &reused}) {
    TCanvas& canvas = bitmap->Canvas();
    canvas.ResetDrawn();
    for (int y = -9; y < 510; y += 13) {
      for (int x = -9; x < 1020; x += 17) {
        // A marker's dot, and a wider one with a clear brush and a thick pen.
        canvas.Pen = TPen{clBlack, 1, TPenStyle::Solid};
        canvas.Brush.SetColor(clYellow);
        canvas.Ellipse(x - 4, y - 4, x + 5, y + 5);
        canvas.Pen = TPen{clBlue, 2, TPenStyle::Solid};
        canvas.Brush.SetStyle(TBrushStyle::Clear);
        canvas.Ellipse(x + 6, y + 1, x + 13, y + 6);
        canvas.Brush.SetStyle(TBrushStyle::ForwardDiagonal);
        canvas.Ellipse(x - 2, y + 3, x + 9, y + 12);
      }
    }
    (bitmap == &drawn ? drawnBox : reusedBox) = canvas.Drawn();
  }
  EXPECT_EQ(reusedBox, drawnBox);
  EXPECT_TRUE(reused.Finished() == drawn.Finished());
}

INSTANTIATE_TEST_SUITE_P(Ratios, ReusedEllipses, testing::Values(1.0, 1.25, 1.5, 2.0, 1.1),
                         RatioName);

}  // namespace
