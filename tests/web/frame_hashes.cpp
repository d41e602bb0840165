// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the Linux build draws in the drawing area, for the browser's tests to find
// the page's pictures among: the frame after a reset with the given parameters, then the
// frame after each tick, one line each, "TICKS SHA-256" of the device pixels' red, green
// and blue bytes, row by row. Given a file name, it also saves the last frame there.
// Usage: frame_hashes SIZE CORNERS OFFSET PIXEL_RATIO TICKS [LAST.png]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>

#include "frame.h"

namespace {

constexpr int Width = 1006;
constexpr int Height = 497;

QByteArray PixelHash(const QImage& image)
{
  QCryptographicHash hash(QCryptographicHash::Sha256);
  std::vector<char> row(static_cast<std::size_t>(image.width()) * 3);
  for (int y = 0; y < image.height(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const auto at = static_cast<std::size_t>(x) * 3;
      row[at] = static_cast<char>(qRed(pixels[x]));
      row[at + 1] = static_cast<char>(qGreen(pixels[x]));
      row[at + 2] = static_cast<char>(qBlue(pixels[x]));
    }
    hash.addData(QByteArrayView(row.data(), static_cast<qsizetype>(row.size())));
  }
  return hash.result().toHex();
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 6) {
    std::fputs("usage: frame_hashes SIZE CORNERS OFFSET PIXEL_RATIO TICKS [LAST.png]\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const TFrameControls controls{
      {std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])}, true, true};
  const double ratio = std::atof(argv[4]);
  const int ticks = std::atoi(argv[5]);

  // As many device pixels as the drawing area's size at the ratio rounds to, as the
  // window's paint box has.
  QImage image((QSizeF(Width, Height) * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  TCanvas target(&image);
  TScene scene;
  scene.Trace.Allocate(Width);
  scene.Angle = StartAngle;
  for (int tick = 0; tick <= ticks; ++tick) {
    if (tick > 0) scene.Angle = AdvanceAngle(scene.Angle);
    DrawFrame(scene, controls, target, Width, Height);
    std::printf("%d %s\n", tick, PixelHash(image).constData());
  }
  if (argc > 6 && !image.save(QString::fromLocal8Bit(argv[6]))) return 1;
  return 0;
}
