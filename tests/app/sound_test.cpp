// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "main_window.h"
#include "paint_box.h"

namespace {

// What the window asked of the sound, in order.
struct TSoundLog {
  int Starts = 0;
  int Stops = 0;
  std::vector<TSoundFrame> Followed;
  std::vector<std::vector<TSoundFrame>> Played;
};

class TRecordedSound final : public TSoundOutput {
public:
  explicit TRecordedSound(TSoundLog& log, bool available = true) : log_(log), available_(available) {}
  bool Start() override
  {
    ++log_.Starts;
    return available_;
  }
  void Stop() override { ++log_.Stops; }
  void Follow(const TSoundFrame& frame) override { log_.Followed.push_back(frame); }
  void Play(std::vector<TSoundFrame> frames, std::chrono::milliseconds each) override
  {
    EXPECT_EQ(each * static_cast<int>(frames.size()), std::chrono::milliseconds(3000)) << "a turn in three seconds";
    log_.Played.push_back(std::move(frames));
  }

private:
  TSoundLog& log_;
  bool available_;
};

void PressSoundKey(QWidget* focused)
{
  QTest::keyClick(focused, Qt::Key_T, Qt::AltModifier);
}

// Alt+T from any control and from the picture: on, a turn is heard while the polygon
// stands, each tick followed while it rolls, a turn again when it stops; off, nothing.
// Before the key, nothing of the sound runs.
TEST(Sound, AltTTurnsItOnAndOffWhereverTheFocusIs)
{
  TMainWindow window;
  TSoundLog log;
  window.UseSoundOutput(std::make_unique<TRecordedSound>(log));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* field = window.findChild<QLineEdit*>(QStringLiteral("CornersField"));
  auto* picture = window.findChild<TPaintBox*>(QStringLiteral("DrawingArea"));
  auto* startStop = window.findChild<QPushButton*>(QStringLiteral("StartStopButton"));
  for (int tick = 0; tick < 5; ++tick) window.Tick();
  EXPECT_EQ(log.Starts, 0);
  EXPECT_TRUE(log.Followed.empty());

  field->setFocus();
  PressSoundKey(field);
  ASSERT_TRUE(window.SoundOn());
  EXPECT_EQ(log.Starts, 1);
  ASSERT_EQ(log.Played.size(), 1u) << "stopped: one turn";
  EXPECT_EQ(log.Played[0].size(), static_cast<std::size_t>(TMainWindow::TurnSteps));

  startStop->click();
  for (int tick = 0; tick < 10; ++tick) window.Tick();
  EXPECT_EQ(log.Followed.size(), 10u) << "each tick followed";
  startStop->click();
  EXPECT_EQ(log.Played.size(), 2u) << "stopped again: the turn that stands";

  picture->setFocus();
  PressSoundKey(picture);
  EXPECT_FALSE(window.SoundOn());
  EXPECT_EQ(log.Stops, 1);
  for (int tick = 0; tick < 5; ++tick) window.Tick();
  EXPECT_EQ(log.Followed.size(), 10u) << "nothing followed while off";

  startStop->setFocus();
  PressSoundKey(startStop);
  EXPECT_TRUE(window.SoundOn());
  EXPECT_EQ(log.Starts, 2);
}

// Where the system gives no sound, it stays off.
TEST(Sound, StaysOffWithoutASoundDevice)
{
  TMainWindow window;
  TSoundLog log;
  window.UseSoundOutput(std::make_unique<TRecordedSound>(log, false));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.ToggleSound();
  EXPECT_FALSE(window.SoundOn());
  EXPECT_EQ(log.Starts, 1);
  window.Tick();
  EXPECT_TRUE(log.Followed.empty());
  EXPECT_TRUE(log.Played.empty());
}

}  // namespace
