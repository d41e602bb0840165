// SPDX-License-Identifier: GPL-3.0-or-later
// The sound on Linux: a PulseAudio stream, which PipeWire's server takes as well.
#include <cstdint>

#include <pulse/error.h>
#include <pulse/simple.h>

#include "sample_output.h"

namespace {

class TPulseOutput final : public TSampleOutput {
public:
  ~TPulseOutput() override { StopBeforeDestruction(); }

protected:
  bool Open() override
  {
    const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, SampleRate, 2};
    // A short buffer, so that the tone follows the tick it belongs to closely.
    constexpr auto bytes = [](int frames) { return static_cast<std::uint32_t>(frames) * 2 * std::uint32_t{sizeof(float)}; };
    const pa_buffer_attr buffer{static_cast<std::uint32_t>(-1), bytes(4 * BlockFrames), static_cast<std::uint32_t>(-1),
                                bytes(BlockFrames), static_cast<std::uint32_t>(-1)};
    int error = 0;
    stream_ = pa_simple_new(nullptr, "Kantenroller", PA_STREAM_PLAYBACK, nullptr, "Kurve", &format, nullptr, &buffer,
                            &error);
    return stream_ != nullptr;
  }

  bool Write(std::span<const float> stereo) override
  {
    int error = 0;
    return pa_simple_write(stream_, stereo.data(), stereo.size_bytes(), &error) == 0;
  }

  void Close() override
  {
    if (stream_ == nullptr) return;
    int error = 0;
    pa_simple_flush(stream_, &error);
    pa_simple_free(stream_);
    stream_ = nullptr;
  }

private:
  pa_simple* stream_ = nullptr;
};

}  // namespace

std::unique_ptr<TSoundOutput> MakeSoundOutput()
{
  return std::make_unique<TPulseOutput>();
}
