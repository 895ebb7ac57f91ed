#include "backend/SdlAudio.h"

#include <optional>
#include <string>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/audio/AudioService.h"

namespace backend {

namespace {

constexpr Uint16 kDeviceSamples = 512;  // about 23 ms at 22050 Hz: short enough to feel at once

void Fill(void* user, Uint8* stream, int bytes) {
    auto& audio = *static_cast<platform::AudioService*>(user);
    audio.GetMixer().Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

// ALSA writes a screenful of its own lines to standard error when it finds no sound card;
// the one line of ours says the same, so its lines are muted while the device opens.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

void Silent(const std::string& why) {
    platform::DebugLog().Write("AUDIO", "no audio device (" + why + "): the game plays silent");
}

}  // namespace

SdlAudio::SdlAudio(platform::AudioService& audio) : audio_(audio) {
    std::optional<QuietStderr> quiet(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.reset();
        Silent(SDL_GetError());
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = platform::AudioService::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kDeviceSamples;
    want.callback = &Fill;
    want.userdata = &audio_;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    quiet.reset();
    if (device_ == 0) {
        Silent(SDL_GetError());
        return;
    }
    audio_.Attach(true);
    SDL_PauseAudioDevice(device_, 0);
    platform::DebugLog().Write("AUDIO", std::string("playing on ") + SDL_GetCurrentAudioDriver());
}

SdlAudio::~SdlAudio() {
    audio_.Attach(false);
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace backend
