#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Brakmor::Tools {

// Mono signal in floating point at the synthesiser's sample rate, full scale at +-1.
// Loops are built with the wrapped operations: whatever runs past the end continues at the
// start, so the last sample leads into the first as any two neighbours do.
class SynthBuffer {
public:
    static constexpr int SampleRate = 22050;

    explicit SynthBuffer(std::size_t frames = 0) : samples_(frames, 0.0) {}
    static SynthBuffer OfSeconds(double seconds) { return SynthBuffer(Frames(seconds)); }
    // Nearest whole number of samples; negative durations give 0.
    static std::size_t Frames(double seconds);
    static double TimeOf(std::size_t frame) { return static_cast<double>(frame) / SampleRate; }

    std::size_t Size() const { return samples_.size(); }
    double Duration() const { return TimeOf(samples_.size()); }
    double& operator[](std::size_t i) { return samples_[i]; }
    double operator[](std::size_t i) const { return samples_[i]; }
    std::span<const double> Samples() const { return samples_; }

    // Adds other from offset on; what falls past the end is dropped.
    void Mix(const SynthBuffer& other, std::size_t offset, double gain = 1.0);
    // Adds other from offset on, wrapping past the end to the start.
    void MixWrapped(const SynthBuffer& other, std::size_t offset, double gain = 1.0);

    // Runs a stateful process (filters) over every sample in order.
    void Process(const std::function<double(double)>& process);
    // The same for a loop: a first pass settles the process's state on the loop's tail and is
    // thrown away, the second pass is kept, so the result wraps without a seam.
    void ProcessLooped(const std::function<double(double)>& process);

    void Scale(double gain);
    // Smooth saturation x -> dx / sqrt(1 + (dx)^2): never flat-topped, always inside +-1.
    void SoftClip(double drive);
    double Peak() const;
    // Scales so the largest magnitude equals peak; silence stays silence.
    void Normalize(double peak);
    void FadeIn(double seconds);
    void FadeOut(double seconds);

    // 16-bit samples: clamped to +-32767 (never wrapped round), rounded to nearest, NaN as 0.
    std::vector<std::int16_t> ToPcm16() const;

private:
    std::vector<double> samples_;
};

}  // namespace Brakmor::Tools
