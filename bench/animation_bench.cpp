// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on an X server with the animation running: the process's own CPU
// share and ticks per second over a measured stretch, the time from process start to
// the first frame, and the resident memory while animating.
// Usage: animation_bench [SECONDS]   (run it on an X server; animation_bench.sh does)
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include "application.h"
#include "form1.h"
#include "paint_box.h"

namespace {

double CpuSeconds()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Seconds since this process started, from the kernel's record of its start.
double SinceProcessStart()
{
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22; ++i) fields >> field;  // field 22: start time in clock ticks
  const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - started;
}

long ResidentKiB()
{
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// What Qt and the X server cost alone: a bare window of the same size whose 200 x 200
// pixel area is repainted on every tick of the same timer, with nothing drawn.
void MeasureFloor(double seconds)
{
  QWidget window;
  window.setFixedSize(TForm1::ClientSize);
  window.show();
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(10);
  long ticks = 0;
  QObject::connect(&timer, &QTimer::timeout, &window, [&] {
    ++ticks;
    window.repaint(100, 100, 200, 200);
  });
  QEventLoop loop;
  double cpuStart = 0;
  QElapsedTimer wall;
  QTimer::singleShot(500, &window, [&] {
    timer.start();
    cpuStart = CpuSeconds();
    wall.start();
    QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &window, [&] {
      const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
      std::printf("floor: a bare window repainting 200 x 200 pixels per tick: CPU %.2f %%, "
                  "%.1f ticks per second\n",
                  100.0 * (CpuSeconds() - cpuStart) / elapsed, static_cast<double>(ticks) / elapsed);
      loop.quit();
    });
  });
  loop.exec();
}

}  // namespace

int main(int argc, char** argv)
{
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  TApplication application(argc, argv);
  TApplication::setApplicationDisplayName(QStringLiteral("Kantenroller"));
  TForm1 form;
  auto* paintBox = form.findChild<TPaintBox*>(QStringLiteral("PaintBox1"));
  auto* timer = form.findChild<QTimer*>(QStringLiteral("Timer1"));
  auto* button = form.findChild<QPushButton*>(QStringLiteral("Button1"));

  double firstFrame = -1;
  QObject::connect(paintBox, &TPaintBox::Paint, &form, [&firstFrame] {
    if (firstFrame < 0) firstFrame = SinceProcessStart();
  });
  long ticks = 0;
  QObject::connect(timer, &QTimer::timeout, &form, [&ticks] { ++ticks; });

  form.show();
  double cpuStart = 0;
  QElapsedTimer wall;
  // Let the window settle, then start rolling and measure.
  const auto report = [&] {
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double cpu = CpuSeconds() - cpuStart;
    std::printf("animating %.1f s: CPU %.2f %% of one core, %ld ticks (%.1f per second)\n",
                elapsed, 100.0 * cpu / elapsed, ticks, static_cast<double>(ticks) / elapsed);
    std::printf("first frame %.0f ms after process start; resident memory %.1f MB\n",
                firstFrame * 1000.0, static_cast<double>(ResidentKiB()) / 1024.0);
    button->click();
    form.close();
    MeasureFloor(seconds);
  };
  QTimer::singleShot(500, &form, [&] {
    button->click();
    ticks = 0;
    cpuStart = CpuSeconds();
    wall.start();
    QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &form, report);
  });
  return TApplication::exec();
}
