// SPDX-License-Identifier: GPL-3.0-or-later
// The sound on Windows: waveOut, in every Windows (and Wine) without a library of ours.
#include <array>
#include <cstring>

#include <windows.h>
#include <mmsystem.h>

#include "sample_output.h"

namespace {

class TWaveOutput final : public TSampleOutput {
public:
  ~TWaveOutput() override { StopBeforeDestruction(); }

protected:
  bool Open() override
  {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    format.nChannels = 2;
    format.nSamplesPerSec = SampleRate;
    format.wBitsPerSample = 32;
    format.nBlockAlign = 2 * sizeof(float);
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
    while ((header.dwFlags & WHDR_DONE) == 0)
      if (WaitForSingleObject(done_, 100) == WAIT_FAILED) return false;
    std::memcpy(blocks_[next_].data(), stereo.data(), std::min(stereo.size_bytes(), sizeof(blocks_[next_])));
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    if (waveOutWrite(device_, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) return false;
    next_ = (next_ + 1) % headers_.size();
    return true;
  }

  void Close() override
  {
    if (device_ == nullptr) return;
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
  std::array<std::array<float, 2 * BlockFrames>, 4> blocks_{};
  std::array<WAVEHDR, 4> headers_{};
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<TSoundOutput> MakeSoundOutput()
{
  return std::make_unique<TWaveOutput>();
}
