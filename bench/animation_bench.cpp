// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on an X server with the animation running: the process's own CPU
// share and ticks per second over a measured stretch, the time from process start to
// the first frame, and the resident memory while animating.
// Usage: animation_bench [SECONDS [PAIRS]]   (run it on an X server; animation_bench.sh does)
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include "application.h"
#include "bare_window.h"
#include "main_window.h"
#include "paint_box.h"
#include "resident_memory.h"
#include "visibility.h"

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

// Runs the event loop for that long.
void Wait(double seconds)
{
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Load {
  double Cpu;    ///< per cent of one core
  double Ticks;  ///< per second
};

// The CPU this process uses over that long, and how many ticks counts in that time.
Load Measure(double seconds, const std::function<long()>& ticks)
{
  const long ticksBefore = ticks();
  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  Wait(seconds);
  const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
  return {100.0 * (CpuSeconds() - cpuBefore) / elapsed,
          static_cast<double>(ticks() - ticksBefore) / elapsed};
}

}  // namespace

// Usage: animation_bench [SECONDS [PAIRS]]: PAIRS times the animating window and the bare
// window, SECONDS each (1 and 31 unless given), alternately; then the animating window
// minimised, for at least 10 s.
int main(int argc, char** argv)
{
  const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
  const int pairs = argc > 2 ? std::atoi(argv[2]) : 31;
  TApplication application(argc, argv);
  TApplication::setApplicationDisplayName(QStringLiteral("Kantenroller"));
  TMainWindow window;
  auto* paintBox = window.findChild<TPaintBox*>(QStringLiteral("DrawingArea"));
  auto* button = window.findChild<QPushButton*>(QStringLiteral("StartStopButton"));

  double firstFrame = -1;
  QObject::connect(paintBox, &TPaintBox::Paint, &window, [&firstFrame] {
    if (firstFrame < 0) firstFrame = SinceProcessStart();
  });
  // Unseen, one timeout runs several ticks.
  const auto ticks = [&window] { return static_cast<long>(window.TickCount()); };

  window.show();
  Wait(0.5);
  std::printf("first frame %.0f ms after process start\n", firstFrame * 1000.0);
  BareWindow bare(TMainWindow::ClientSize);
  std::vector<double> ratios;
  for (int pair = 1; pair <= pairs; ++pair) {
    button->click();
    Wait(0.3);
    const Load program = Measure(seconds, ticks);
    button->click();
    const long resident = ResidentKiB();
    window.hide();
    bare.show();
    bare.Start();
    Wait(0.3);
    const Load floor = Measure(seconds, [&bare] { return bare.Ticks; });
    // Stopped, so that its timer does not wake the process while the program is measured.
    bare.Stop();
    bare.hide();
    window.show();
    Wait(0.3);
    ratios.push_back(program.Cpu / floor.Cpu);
    std::printf("pair %d: animating %.2f %% of one core, %.1f ticks/s (resident %.1f MB); "
                "bare window %.2f %%, %.1f ticks/s; ratio %.2f\n",
                pair, program.Cpu, program.Ticks, static_cast<double>(resident) / 1024.0,
                floor.Cpu, floor.Ticks, program.Cpu / floor.Cpu);
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("median ratio animating / bare window: %.2f (quartiles %.2f, %.2f)\n",
              ratios[ratios.size() / 2], ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4]);

  // Minimised while animating: the ticks go on, nothing is drawn.
  button->click();
  Wait(0.3);
  window.showMinimized();
  Wait(0.5);
  const Load hidden = Measure(std::max(seconds, 10.0), ticks);
  std::printf("minimised while animating: %.2f %% of one core, %.1f ticks/s, picture %s\n",
              hidden.Cpu, hidden.Ticks, window.findChild<TVisibility*>(QStringLiteral("DrawingAreaVisibility"))->CanBeSeen()
                  ? "seen"
                  : "unseen");
  button->click();
  window.close();
  return 0;
}
