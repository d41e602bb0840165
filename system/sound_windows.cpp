// SPDX-License-Identifier: GPL-3.0-or-later
// The sound on Windows: waveOut, in every Windows (and Wine) without a library of ours.
#include <algorithm>
#include <array>
#include <cstdint>

#include <windows.h>
#include <mmsystem.h>

#include "sample_output.h"

namespace {

// Plays through four 10 ms blocks used in turn: Write waits until the next one is played, fills it
// and queues it, while the device signals done_ for finished ones. Open runs before the base class
// starts its thread and Close after it is joined, so neither overlaps a Write.
class TWaveOutput final : public TSampleOutput {
public:
  // The base destructor would be too late: Close is virtual, and this class's part is gone by
  // then.
  ~TWaveOutput() override { StopBeforeDestruction(); }

protected:
  bool Open() override
  {
    WAVEFORMATEX format{};
    // 16-bit samples, which every device and Wine's drivers take.
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = SampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2 * sizeof(std::int16_t);
    format.nAvgBytesPerSec = SampleRate * format.nBlockAlign;
    done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (done_ == nullptr) return false;
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done_), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
      CloseHandle(done_);
      done_ = nullptr;
      return false;
    }
    for (std::size_t i = 0; i < headers_.size(); ++i) {
      headers_[i] = WAVEHDR{};
      headers_[i].lpData = reinterpret_cast<LPSTR>(blocks_[i].data());
      headers_[i].dwBufferLength = static_cast<DWORD>(sizeof(blocks_[i]));
      // Counts as played from the start, or the first Write would wait for a block never queued.
      headers_[i].dwFlags = WHDR_DONE;
      waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
      headers_[i].dwFlags |= WHDR_DONE;
    }
    return true;
  }

  bool Write(std::span<const float> stereo) override
  {
    // The next of a few blocks in turn, once the device has played it.
    WAVEHDR& header = headers_[next_];
    // The flag decides, not the event, which may stand for another block; the timeout has the flag
    // looked at again even without a signal.
    while ((header.dwFlags & WHDR_DONE) == 0)
      if (WaitForSingleObject(done_, 100) == WAIT_FAILED) return false;
    auto& block = blocks_[next_];
    const std::size_t count = std::min(stereo.size(), block.size());
    for (std::size_t i = 0; i < count; ++i)
      block[i] = static_cast<std::int16_t>(std::clamp(stereo[i], -1.0F, 1.0F) * 32767.0F);
    // Cleared before queuing; cleared afterwards, it could wipe out the device's own mark and
    // leave the next turn waiting.
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    if (waveOutWrite(device_, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) return false;
    next_ = (next_ + 1) % headers_.size();
    return true;
  }

  void Close() override
  {
    if (device_ == nullptr) return;
    // Takes back the blocks still queued, which could not be unprepared otherwise.
    waveOutReset(device_);
    for (WAVEHDR& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof(WAVEHDR));
    waveOutClose(device_);
    device_ = nullptr;
    CloseHandle(done_);
    done_ = nullptr;
  }

private:
  HWAVEOUT device_ = nullptr;
  HANDLE done_ = nullptr;
  std::array<std::array<std::int16_t, 2 * BlockFrames>, 4> blocks_{};
  std::array<WAVEHDR, 4> headers_{};
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<TSoundOutput> MakeSoundOutput()
{
  return std::make_unique<TWaveOutput>();
}
