/*
 * Implements the sample arithmetic on one vector of doubles: mixing, filtering, gain and fades
 * change it in place, and the PCM conversion reads it out. Mixing does not limit the sum, so
 * values may pass full scale until a later step scales, saturates or clamps them. Durations become
 * sample counts through one shared rounding function.
 */
#include "tools/synth/SynthBuffer.h"

#include <algorithm>
#include <cmath>

namespace Brakmor::Tools {

std::size_t SynthBuffer::Frames(double seconds) {
    // Negated so that NaN is refused too, before the cast to an unsigned count.
    if (!(seconds > 0.0)) {
        return 0;
    }
    return static_cast<std::size_t>(std::floor(seconds * SampleRate + 0.5));
}

void SynthBuffer::Mix(const SynthBuffer& other, std::size_t offset, double gain) {
    for (std::size_t i = 0; i < other.Size() && offset + i < Size(); ++i) {
        samples_[offset + i] += gain * other[i];
    }
}

void SynthBuffer::MixWrapped(const SynthBuffer& other, std::size_t offset, double gain) {
    // An empty buffer would make the modulo below divide by zero.
    if (samples_.empty()) {
        return;
    }
    for (std::size_t i = 0; i < other.Size(); ++i) {
        samples_[(offset + i) % Size()] += gain * other[i];
    }
}

void SynthBuffer::Process(const std::function<double(double)>& process) {
    for (double& sample : samples_) {
        sample = process(sample);
    }
}

void SynthBuffer::ProcessLooped(const std::function<double(double)>& process) {
    // This pass matters only for the state left in the callable, which must survive between calls,
    // as filters captured by reference do.
    for (const double sample : samples_) {
        process(sample);
    }
    Process(process);
}

void SynthBuffer::Scale(double gain) {
    for (double& sample : samples_) {
        sample *= gain;
    }
}

void SynthBuffer::SoftClip(double drive) {
    for (double& sample : samples_) {
        const double x = sample * drive;
        sample = x / std::sqrt(1.0 + x * x);
    }
}

double SynthBuffer::Peak() const {
    double peak = 0.0;
    for (const double sample : samples_) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

void SynthBuffer::Normalize(double peak) {
    const double current = Peak();
    // Silence has a peak of 0 and would divide by zero.
    if (current > 0.0) {
        Scale(peak / current);
    }
}

void SynthBuffer::FadeIn(double seconds) {
    const std::size_t frames = std::min(Frames(seconds), Size());
    for (std::size_t i = 0; i < frames; ++i) {
        // With 4 frames the gains are 0, 0.25, 0.5 and 0.75; the sample after the fade is the
        // first at full level.
        samples_[i] *= static_cast<double>(i) / static_cast<double>(frames);
    }
}

void SynthBuffer::FadeOut(double seconds) {
    const std::size_t frames = std::min(Frames(seconds), Size());
    for (std::size_t i = 0; i < frames; ++i) {
        // The last sample reaches exactly 0.
        samples_[Size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(frames);
    }
}

std::vector<std::int16_t> SynthBuffer::ToPcm16() const {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples_.size());
    for (const double sample : samples_) {
        const double clamped = std::isnan(sample) ? 0.0 : std::clamp(sample, -1.0, 1.0);
        pcm.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0)));
    }
    return pcm;
}

}  // namespace Brakmor::Tools
