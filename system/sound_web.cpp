// SPDX-License-Identifier: GPL-3.0-or-later
// The sound on a page: the Web Audio API, through the page's own player (web/index.html,
// kantenrollerSound), which makes its audio context in the key press that asks for sound,
// as browsers allow sound only after a user's gesture.
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "sound.h"

namespace {

using emscripten::val;

val Player()
{
  return val::global("kantenrollerSound");
}

bool HasPlayer()
{
  const val player = Player();
  return !player.isUndefined() && !player.isNull();
}

class TWebAudioOutput final : public TSoundOutput {
public:
  ~TWebAudioOutput() override { Stop(); }

  bool Start() override
  {
    // Looked up once a start, not on every tick.
    if (HasPlayer()) player_ = Player();
    started_ = !player_.isUndefined() && player_.call<bool>("start");
    return started_;
  }

  void Stop() override
  {
    if (!started_) return;
    started_ = false;
    player_.call<void>("stop");
  }

  void Follow(const TSoundFrame& frame) override
  {
    if (started_) player_.call<void>("follow", frame.Frequency, frame.Pan, frame.BelowGround, frame.Tipped);
  }

  void Play(std::vector<TSoundFrame> frames, std::chrono::milliseconds each) override
  {
    if (!started_) return;
    val list = val::array();
    for (const TSoundFrame& frame : frames) {
      val item = val::array();
      item.call<void>("push", frame.Frequency, frame.Pan, frame.BelowGround, frame.Tipped);
      list.call<void>("push", item);
    }
    player_.call<void>("play", list, static_cast<double>(each.count()) / 1000);
  }

private:
  val player_ = val::undefined();
  bool started_ = false;
};

// The page's key listener calls this; the watch is the application's, found by its name.
class TSoundKeyWatch : public QObject {
public:
  TSoundKeyWatch(QObject* receiver, std::function<void()> pressed)
      : QObject(QCoreApplication::instance()), receiver_(receiver), pressed_(std::move(pressed))
  {
    setObjectName(QStringLiteral("kantenrollerSoundKey"));
    connect(receiver, &QObject::destroyed, this, &QObject::deleteLater);
  }

  void Pressed()
  {
    if (receiver_) QMetaObject::invokeMethod(receiver_, pressed_, Qt::QueuedConnection);
  }

private:
  QPointer<QObject> receiver_;
  std::function<void()> pressed_;
};

void SoundKeyPressed()
{
  if (QCoreApplication::instance() == nullptr) return;
  if (auto* watch = QCoreApplication::instance()->findChild<TSoundKeyWatch*>(QStringLiteral("kantenrollerSoundKey"),
                                                                                Qt::FindDirectChildrenOnly))
    watch->Pressed();
}

}  // namespace

EMSCRIPTEN_BINDINGS(kantenroller_sound)
{
  emscripten::function("kantenrollerSoundKey", &SoundKeyPressed);
}

std::unique_ptr<TSoundOutput> MakeSoundOutput()
{
  return std::make_unique<TWebAudioOutput>();
}

bool WatchSoundKey(QObject* receiver, std::function<void()> pressed)
{
  new TSoundKeyWatch(receiver, std::move(pressed));
  if (HasPlayer()) Player().set("listener", val::module_property("kantenrollerSoundKey"));
  return true;
}
