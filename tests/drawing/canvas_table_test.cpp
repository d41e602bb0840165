// SPDX-License-Identifier: GPL-3.0-or-later
// Every row of the canvas's table of drawers, at ratios in eighths and outside them: what
// the canvas draws on 32-bit words (our rasterisers where the table says) is what Qt's
// painter alone draws (the same steps on an image of 24-bit pixels, which the canvas
// leaves to Qt), and the changed box it reports holds every pixel the step changed and
// little more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include "bitmap.h"
#include "canvas.h"

namespace {

constexpr QSize Picture(40, 30);

struct Row {
  std::string Name;
  std::function<void(TCanvas&)> Draw;
};

// A small blue image with a red corner, for the bitmap and area-copy rows.
QImage Stamp(double ratio)
{
  TBitmap stamp(9, 7, ratio);
  stamp.Canvas().Pen.Style = TPenStyle::Clear;
  stamp.Canvas().Brush.SetColor(clBlue);
  stamp.Canvas().Rectangle(0, 0, 10, 8);
  stamp.Canvas().Brush.SetColor(clRed);
  stamp.Canvas().Rectangle(6, 0, 10, 3);
  return stamp.Finished();
}

void Pen(TCanvas& canvas, int width)
{
  canvas.Pen = TPen{clBlue, width, TPenStyle::Solid};
}

// Each row of the table, with a pen of one pixel and wider, inside the picture and
// reaching past its edges.
std::vector<Row> Rows()
{
  std::vector<Row> rows = {
      {"thin line", [](TCanvas& c) { c.MoveTo(3, 27); c.LineTo(36, 4); }},
      {"thin line past the edges", [](TCanvas& c) { c.MoveTo(-6, 12); c.LineTo(45, 19); }},
      {"hatched rectangle with a pen",
       [](TCanvas& c) {
         c.Brush.SetColor(clRed);
         c.Brush.SetStyle(TBrushStyle::ForwardDiagonal);
         c.Rectangle(4, 5, 33, 26);
       }},
      {"hatched rectangle past the edges without a pen",
       [](TCanvas& c) {
         c.Pen.Style = TPenStyle::Clear;
         c.Brush.SetColor(clRed);
         c.Brush.SetStyle(TBrushStyle::ForwardDiagonal);
         c.Rectangle(-3, -2, 44, 20);
       }},
      {"solid rectangle", [](TCanvas& c) { c.Brush.SetColor(clYellow); c.Rectangle(6, 3, 31, 22); }},
      {"rectangle's outline",
       [](TCanvas& c) {
         c.Brush.SetStyle(TBrushStyle::Clear);
         c.Rectangle(2, 4, 37, 28);
       }},
      {"dot",
       [](TCanvas& c) {
         c.Brush.SetColor(clYellow);
         c.Ellipse(10, 10, 19, 19);
       }},
      {"dot reused",
       [](TCanvas& c) {
         c.ReuseEllipses(true);
         c.Brush.SetColor(clYellow);
         c.Ellipse(10, 10, 19, 19);
         c.Ellipse(25, 11, 34, 20);
       }},
      {"dots past the edges",
       [](TCanvas& c) {
         c.ReuseEllipses(true);
         c.Brush.SetColor(clYellow);
         for (const auto& [x, y] : {std::pair{-4, -4}, std::pair{35, 8}, std::pair{12, 25}, std::pair{36, 26}})
           c.Ellipse(x, y, x + 9, y + 9);
       }},
      {"ring with a clear brush",
       [](TCanvas& c) {
         c.Brush.SetStyle(TBrushStyle::Clear);
         c.Ellipse(5, 4, 30, 25);
       }},
      {"hatched ellipse",
       [](TCanvas& c) {
         c.Brush.SetColor(clRed);
         c.Brush.SetStyle(TBrushStyle::ForwardDiagonal);
         c.Ellipse(5, 4, 30, 25);
       }},
      {"filled polygon",
       [](TCanvas& c) {
         c.Brush.SetColor(clYellow);
         const TPoint corners[] = {{4, 3}, {33, 7}, {27, 26}, {9, 20}};
         c.Polygon(corners);
       }},
      {"filled polygon past the edges",
       [](TCanvas& c) {
         c.Brush.SetColor(clYellow);
         const TPoint corners[] = {{-7, 3}, {46, -5}, {30, 36}};
         c.Polygon(corners);
       }},
      {"polygon's outline",
       [](TCanvas& c) {
         c.Brush.SetStyle(TBrushStyle::Clear);
         const TPoint corners[] = {{4, 3}, {33, 7}, {27, 26}, {9, 20}};
         c.Polygon(corners);
       }},
      {"hatched polygon",
       [](TCanvas& c) {
         c.Brush.SetColor(clRed);
         c.Brush.SetStyle(TBrushStyle::ForwardDiagonal);
         const TPoint corners[] = {{4, 3}, {33, 7}, {27, 26}, {9, 20}};
         c.Polygon(corners);
       }},
      {"text in its cell", [](TCanvas& c) { c.Brush.SetColor(clYellow); c.TextOut(5, 8, QStringLiteral("MF")); }},
      {"bitmap", [](TCanvas& c) { c.Draw(10, 10, Stamp(c.PixelRatio())); }},
      {"bitmap past the edge", [](TCanvas& c) { c.Draw(35, 26, Stamp(c.PixelRatio())); }},
      {"area fill", [](TCanvas& c) { c.FillArea(QRect(3, 20, 30, 7), clYellow); }},
      {"area copy",
       [](TCanvas& c) {
         QImage ground(QSize(40, 30) * c.PixelRatio(), QImage::Format_RGB32);
         ground.setDevicePixelRatio(c.PixelRatio());
         ground.fill(Qt::darkGreen);
         c.CopyArea(ground, QRect(5, 18, 31, 9));
       }},
  };
  // The rows whose drawer the pen's width decides, with wider pens too.
  std::vector<Row> widened;
  for (const Row& row : rows) {
    if (row.Name.find("bitmap") != std::string::npos || row.Name.find("area") != std::string::npos ||
        row.Name.find("text") != std::string::npos)
      continue;
    for (const int width : {2, 3}) {
      widened.push_back({row.Name + ", " + std::to_string(width) + "-pixel pen", [draw = row.Draw, width](TCanvas& c) {
                           Pen(c, width);
                           draw(c);
                         }});
    }
  }
  rows.insert(rows.end(), widened.begin(), widened.end());
  return rows;
}

QImage Drawn(const Row& row, double ratio, QImage::Format format, QRect* changed = nullptr)
{
  // Sized as a bitmap is.
  QImage image(int(std::ceil(Picture.width() * ratio)), int(std::ceil(Picture.height() * ratio)), format);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  TCanvas canvas(&image);
  row.Draw(canvas);
  if (changed != nullptr) *changed = canvas.Drawn();
  canvas.Release();
  return image.convertToFormat(QImage::Format_RGB32);
}

// The device pixels changed.
QRect ChangedDevicePixels(const QImage& image)
{
  QRect device;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) device |= QRect(x, y, 1, 1);
  return device;
}

// The device pixels a box of the picture reaches into, as a frame copies them: pixel p
// spans p x ratio to (p + 1) x ratio, and every device pixel it touches counts.
QRect Reached(const QRect& box, double ratio)
{
  return QRect(QPoint(int(std::floor(box.left() * ratio)), int(std::floor(box.top() * ratio))),
               QPoint(int(std::ceil((box.right() + 1) * ratio)) - 1, int(std::ceil((box.bottom() + 1) * ratio)) - 1));
}

// The pixels of the picture that reach into a changed device pixel.
QRect Changed(const QImage& image, double ratio)
{
  const QRect device = ChangedDevicePixels(image);
  if (device.isEmpty()) return {};
  const auto first = [ratio](int d) { return int(std::ceil((d + 1) / ratio)) - 1; };
  const auto last = [ratio](int d) { return int(std::floor(d / ratio)); };
  return QRect(QPoint(first(device.left()), first(device.top())), QPoint(last(device.right()), last(device.bottom())));
}

std::string RatioName(const testing::TestParamInfo<double>& param)
{
  std::string name(1, 'x');
  name += std::to_string(static_cast<int>(std::lround(param.param * 1000)));
  return name;
}

class CanvasTable : public testing::TestWithParam<double> {};

TEST_P(CanvasTable, EveryRowDrawsWhatQtsPainterDraws)
{
  const double ratio = GetParam();
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.Name);
    const QImage onWords = Drawn(row, ratio, QImage::Format_RGB32);
    const QImage byQt = Drawn(row, ratio, QImage::Format_RGB888);
    EXPECT_TRUE(onWords == byQt);
    EXPECT_NE(Changed(onWords, ratio), QRect()) << "the row draws something";
  }
}

// The box holds every changed pixel of the picture, and for a shape inside the picture
// with a pen of one pixel is at most a pixel larger on each side, two where the screen is
// scaled (Qt's outlines may reach half a pixel out).
TEST_P(CanvasTable, EveryRowsChangedBoxHoldsWhatItDrew)
{
  const double ratio = GetParam();
  const int slack = ratio == 1.0 ? 1 : 2;
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.Name);
    QRect box;
    const QImage image = Drawn(row, ratio, QImage::Format_RGB32, &box);
    const QRect changed = Changed(image, ratio);
    EXPECT_TRUE(Reached(box, ratio).contains(ChangedDevicePixels(image))) << "box " << box.x() << "," << box.y() << " " << box.width() << "x"
                                       << box.height() << "; changed " << changed.x() << "," << changed.y()
                                       << " " << changed.width() << "x" << changed.height();
    // Little more where the outline is a pixel wide and the shape whole: a wide pen's box
    // takes in its mitres and caps at any angle, and a text's its font's whole cell and
    // glyphs (some fonts, Wine's fallback among them, fill less than they say they take).
    if (row.Name.find("pen") != std::string::npos || row.Name.find("past") != std::string::npos ||
        row.Name.find("text") != std::string::npos)
      continue;
    const QRect loosest = changed.adjusted(-slack, -slack, slack, slack).intersected(QRect(QPoint(0, 0), Picture));
    EXPECT_TRUE(loosest.contains(box)) << "box " << box.x() << "," << box.y() << " " << box.width() << "x"
                                       << box.height() << "; changed " << changed.x() << "," << changed.y()
                                       << " " << changed.width() << "x" << changed.height();
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, CanvasTable, testing::Values(1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.625, 3.0),
                         RatioName);

}  // namespace
