/*
 * Keeps the list of voices under one mutex, so that calls from the main thread and a device's
 * callback do not collide. Start appends a voice, Mix or Advance moves it along and marks it
 * ended, and Playing reports that. Mix ends by passing the sum through Limit, whose gain carries
 * over from block to block.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Engine {

// The caller must hold mutex_ and drop the pointer before releasing it, since Start may erase or
// move voices.
VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceMixer::VoiceId VoiceMixer::Start(std::shared_ptr<const AudioClip> clip, const Settings& settings,
                                      double startFrame) {
    // Ids count up from 1, so 0 can mean "no voice". Refusing empty clips also keeps the fmod by
    // clip length off zero.
    if (!clip || clip->Frames() == 0) return 0;
    std::lock_guard lock(mutex_);
    // Ended voices are dropped here, on the main thread, so the callback never frees a clip.
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
    const VoiceId id = next_++;
    voices_.push_back({id, std::move(clip), settings, std::max(0.0, startFrame), false});
    return id;
}

void VoiceMixer::Adjust(VoiceId id, const Settings& settings) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->settings = settings;
}

void VoiceMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    // Only marked: the voice keeps its clip until a later Start erases it.
    if (Voice* v = Find(id)) v->ended = true;
}

bool VoiceMixer::Playing(VoiceId id, double* frame) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    // An ended voice still reports its last position until it is erased; an unknown id leaves the
    // caller's value alone.
    if (v && frame) *frame = v->frame;
    return v && !v->ended;
}

void VoiceMixer::Seek(VoiceId id, double frame) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->frame = std::clamp(frame, 0.0, static_cast<double>(v->clip->Frames()));
}

int VoiceMixer::ActiveCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_) n += v.ended ? 0 : 1;
    return n;
}

void VoiceMixer::Advance(int frames, int outputRate) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.ended) continue;
        const double length = v.clip->Frames();
        // A 22050 Hz clip on a 44100 Hz output at pitch 2 moves 0.5 x 2 = 1 clip frame per output
        // frame.
        v.frame += static_cast<double>(v.clip->SampleRate()) / outputRate * std::max(0.0f, v.settings.pitch) * frames;
        if (v.frame < length) continue;
        if (v.settings.loop)
            v.frame = std::fmod(v.frame, length);
        else
            v.ended = true;
    }
}

void VoiceMixer::Mix(float* out, int frames, int outputRate) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.ended) continue;
        const AudioClip& clip = *v.clip;
        const int length = clip.Frames();
        const double step = static_cast<double>(clip.SampleRate()) / outputRate * std::max(0.0f, v.settings.pitch);
        for (int i = 0; i < frames; ++i) {
            // Checked before sampling, since a seek or a large step can put the position past the
            // end. A loop keeps the overshoot: position 1050 in a clip of 1000 frames goes on at
            // 50.
            if (v.frame >= length) {
                if (!v.settings.loop) {
                    v.ended = true;
                    break;
                }
                v.frame = std::fmod(v.frame, static_cast<double>(length));
            }
            const int f = static_cast<int>(v.frame);
            const float frac = static_cast<float>(v.frame - f);
            // Samples are interpolated: position 2.25 lies a quarter of the way from frame 2 to
            // frame 3. The last frame of a loop blends into frame 0, while without looping it is
            // held.
            const int g = (f + 1 < length) ? f + 1 : (v.settings.loop ? 0 : f);
            const float l = clip.Sample(f, 0) + (clip.Sample(g, 0) - clip.Sample(f, 0)) * frac;
            const float r = clip.Sample(f, 1) + (clip.Sample(g, 1) - clip.Sample(f, 1)) * frac;
            out[2 * i] += l * v.settings.left;
            out[2 * i + 1] += r * v.settings.right;
            v.frame += step;
        }
        // A voice that runs out exactly at the end of the block is marked now, not in the next
        // Mix.
        if (!v.settings.loop && v.frame >= length) v.ended = true;
    }
    Limit(out, frames, outputRate);
}

void VoiceMixer::Limit(float* out, int frames, int outputRate) {
    // The gain drops at once to what the loudest sample needs and recovers exponentially.
    const float release = 1.0f - std::exp(-1.0f / (ReleaseSeconds * static_cast<float>(std::max(1, outputRate))));
    float gain = limiterGain_;
    for (int i = 0; i < frames; ++i) {
        // Both channels share the gain the louder one needs, which keeps the stereo balance.
        const float peak = std::max(std::abs(out[2 * i]), std::abs(out[2 * i + 1]));
        gain += (1.0f - gain) * release;
        // Comes after the recovery step so that it has the last word: a peak of 1.9 at gain 1 sets
        // the gain to 0.5 and comes out at 0.95.
        if (peak * gain > Ceiling) gain = Ceiling / peak;
        out[2 * i] = std::clamp(out[2 * i] * gain, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(out[2 * i + 1] * gain, -1.0f, 1.0f);
    }
    limiterGain_ = gain;
}

}  // namespace Engine
