// The audio service's sound on the desktop: an SDL2 audio device that pulls the mixer's
// samples from its own thread. Without a device (none plugged in, a CI machine, a driver that
// will not start) the game plays on silent, saying so in one log line.
#pragma once

#include <cstdint>

namespace platform {
class AudioService;
}

namespace backend {

class SdlAudio {
public:
    explicit SdlAudio(platform::AudioService& audio);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Open() const { return device_ != 0; }

private:
    platform::AudioService& audio_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
};

}  // namespace backend
