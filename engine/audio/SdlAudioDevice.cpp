/*
 * Opens SDL's default output and lets its callback pull blocks straight from the voice mixer. Open
 * starts SDL's audio subsystem, and the destructor closes the device before giving the subsystem
 * back. The callback context is a single object for the whole process, so one device has to be
 * closed before the next is opened.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/VoiceMixer.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
struct CallbackData {
    VoiceMixer* mixer;
    int rate;
};
CallbackData g_callback{};

void Fill(void* user, Uint8* stream, int bytes) {
    auto* data = static_cast<CallbackData*>(user);
    // A stereo float frame takes 8 bytes, so a request for 8192 bytes is 1024 frames.
    data->mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), data->rate);
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(VoiceMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: SDL audio is not available (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Fill;
    want.userdata = &g_callback;
    SDL_AudioSpec have{};
    g_callback = {&mixer, want.freq};
    // Only the frequency may differ from the request; SDL converts the rest, so Fill can count on
    // stereo floats.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Log::Warning(std::string("audio: no output device opened (") + SDL_GetError() + "); playing silently");
        // Quitting joins SDL's device-watch thread, which sleeps in 100 ms steps: start-up would
        // stall that long. The idle subsystem stays up (once) until the process ends.
        static bool held = false;
        // Each Open raises SDL's subsystem count. The first failure keeps its count, and later
        // failures give theirs back.
        if (held) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        held = true;
        return nullptr;
    }
    // SDL opens devices paused, so the real rate is in place before the first callback.
    g_callback.rate = have.freq;
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device, have.freq));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Engine
