#include "engine/audio/device_output.hpp"

#include <SDL2/SDL.h>

#include <cstring>

#include "base/log.hpp"

namespace kestrova::engine::audio {

struct DeviceCallback {
    static void run(void* self, Uint8* stream, int bytes) {
        const auto* out = static_cast<const DeviceOutput*>(self);
        const std::size_t frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
        out->fill_(out->user_, reinterpret_cast<float*>(stream), frames);
    }
};

std::unique_ptr<DeviceOutput> DeviceOutput::open(std::uint32_t sample_rate, Fill fill, void* user) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info("audio: SDL opened no sound output: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<DeviceOutput> out(new DeviceOutput());
    out->fill_ = fill;
    out->user_ = user;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(sample_rate);
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // 512 frames, 11.6 ms at 44.1 kHz: a short wait between a sound asked
    // for and heard, and room for the worker on a busy machine.
    want.samples = 512;
    want.callback = &DeviceCallback::run;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // The rate may be the card's own (the mix is made at it); the format and
    // the channels are ours, converted by SDL where the card differs.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        log::info("audio: SDL opened no sound output: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->device_ = id;
    out->rate_ = static_cast<std::uint32_t>(have.freq);
    return out;
}

DeviceOutput::~DeviceOutput() {
    // Closing waits for a callback under way, so nothing it reads goes first.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceOutput::set_running(bool on) { SDL_PauseAudioDevice(device_, on ? 0 : 1); }

}  // namespace kestrova::engine::audio
