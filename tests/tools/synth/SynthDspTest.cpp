/*
 * Checks the building blocks of the sound synthesiser one by one: maths, noise, oscillator,
 * envelope, filter and sample buffer. Expected values come from the standard maths library, from
 * hand-worked tables or from a slower way to the same result. Oscillators feed the filter checks,
 * and noise and a filter feed the looped buffer check, so a fault in an early block can also show
 * up in later tests. Generators and filters carry state from sample to sample, so tests build
 * fresh ones where a known start matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "tools/synth/SynthBuffer.h"
#include "tools/synth/SynthEnvelope.h"
#include "tools/synth/SynthFilter.h"
#include "tools/synth/SynthMath.h"
#include "tools/synth/SynthNoise.h"
#include "tools/synth/SynthOscillator.h"

namespace Brakmor::Tools {
namespace {

// Also the number of samples in one second: a loop of Rate steps covers a second, and cycles
// counted in it read directly as hertz.
constexpr int Rate = SynthBuffer::SampleRate;

TEST(SynthMath, AgreesWithLibm) {
    for (double x = -60.0; x < 60.0; x += 0.173) {
        EXPECT_NEAR(SynthMath::Sin(x), std::sin(x), 1e-9) << x;
        EXPECT_NEAR(SynthMath::Cos(x), std::cos(x), 1e-9) << x;
    }
    for (double x = -40.0; x < 40.0; x += 0.37) {
        // Compares the ratio, not the difference, because the results run from about 2^-40 to 2^40
        // and no single absolute tolerance would suit both ends.
        EXPECT_NEAR(SynthMath::Exp2(x) / std::exp2(x), 1.0, 1e-12) << x;
    }
    // 2^-5000 lies far below the smallest double, about 2^-1074, so the result has to be exactly
    // zero.
    EXPECT_EQ(SynthMath::Exp2(-5000.0), 0.0);
    EXPECT_NEAR(SynthMath::NoteHz(69), 440.0, 1e-9);
    EXPECT_NEAR(SynthMath::NoteHz(81), 880.0, 1e-9);
    // Note 69 is 440 Hz and twelve notes double it. Note 60 is nine below: 440 x 2^(-9/12) =
    // 261.6256.
    EXPECT_NEAR(SynthMath::NoteHz(60), 261.6255653, 1e-6);
}

TEST(SynthNoise, SeedFixesTheSequence) {
    SynthNoise a(7);
    SynthNoise b(7);
    SynthNoise c(8);
    int differences = 0;
    double sum = 0.0;
    // All three generators advance once per turn, so the comparisons are between draws at the same
    // position in each sequence.
    for (int i = 0; i < 20000; ++i) {
        const double x = a.NextBipolar();
        ASSERT_EQ(x, b.NextBipolar());
        differences += x != c.NextBipolar() ? 1 : 0;
        ASSERT_GE(x, -1.0);
        ASSERT_LT(x, 1.0);
        sum += x;
    }
    EXPECT_EQ(differences, 20000);
    // For evenly spread draws the mean of 20000 strays by about 0.58 / sqrt(20000) = 0.004, so
    // 0.02 leaves ample room while still catching a bias.
    EXPECT_NEAR(sum / 20000.0, 0.0, 0.02);
}

// Counts steps from below zero to zero or above. A sample of exactly zero belongs to the upper
// side, so -0.1, 0, 0.1 counts once.
int RisingZeroCrossings(const std::vector<double>& x) {
    int count = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        count += (x[i - 1] < 0.0 && x[i] >= 0.0) ? 1 : 0;
    }
    return count;
}

TEST(SynthOscillator, EveryWaveformRunsAtItsFrequency) {
    struct Case {
        Waveform wave;
        bool startsAtZero;
    };
    for (const Case c : {Case{Waveform::Sine, true}, Case{Waveform::Square, false}, Case{Waveform::Saw, true},
                         Case{Waveform::Triangle, true}}) {
        SynthOscillator oscillator(c.wave);
        std::vector<double> x;
        for (int i = 0; i < Rate; ++i) {
            x.push_back(oscillator.Next(441.0));
        }
        SCOPED_TRACE(static_cast<int>(c.wave));
        // A wave that starts at zero has no negative sample before its first rise, so that rise is
        // not counted. The tolerance of one covers this.
        EXPECT_NEAR(RisingZeroCrossings(x), 441, 1);
        double peak = 0.0;
        for (const double v : x) {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.9);
        EXPECT_LT(peak, 1.15);
        if (c.startsAtZero) {
            EXPECT_NEAR(x[0], 0.0, 1e-12);
        }
    }
}

TEST(SynthOscillator, NoiseHoldsEachValueForOneCycle) {
    auto changesPerSecond = [](double hz) {
        SynthOscillator noise(Waveform::Noise, 3);
        int changes = 0;
        double previous = noise.Next(hz);
        for (int i = 1; i < Rate; ++i) {
            const double v = noise.Next(hz);
            changes += v != previous ? 1 : 0;
            previous = v;
        }
        return changes;
    };
    // At this frequency each sample is a new cycle, and Rate samples have Rate - 1 neighbouring
    // pairs, all of which must differ.
    EXPECT_EQ(changesPerSecond(Rate), Rate - 1);
    EXPECT_NEAR(changesPerSecond(100.0), 100, 1);
}

TEST(SynthEnvelope, FollowsItsSegments) {
    // The gate is the time at which release begins. With gate 0.5, t = 0.15 is half-way through
    // the decay from 1 to 0.5, giving 0.75, and t = 0.6 is half-way through the release, giving
    // 0.25.
    const SynthEnvelope adsr{.attack = 0.1, .decay = 0.1, .sustain = 0.5, .release = 0.2};
    // Curve 2 squares the share of the drop that is left: half-way, 0.5^2 = 0.25, so the decay
    // stands at 0.5 + 0.5 x 0.25 = 0.625 and the release at 0.5 x 0.25 = 0.125.
    const SynthEnvelope bent{.attack = 0.1, .decay = 0.1, .sustain = 0.5, .release = 0.2, .curve = 2};
    struct Case {
        const SynthEnvelope* envelope;
        double t;
        double gate;
        double level;
    };
    const Case cases[] = {
        {&adsr, -0.01, 0.5, 0.0},
        {&adsr, 0.0, 0.5, 0.0},
        {&adsr, 0.05, 0.5, 0.5},
        {&adsr, 0.1, 0.5, 1.0},
        {&adsr, 0.15, 0.5, 0.75},
        {&adsr, 0.3, 0.5, 0.5},
        {&adsr, 0.6, 0.5, 0.25},
        {&adsr, 0.7, 0.5, 0.0},
        {&adsr, 2.0, 0.5, 0.0},
        // Released during the attack: fades from the level it reached, not from the sustain.
        {&adsr, 0.05, 0.05, 0.5},
        {&adsr, 0.15, 0.05, 0.25},
        // Bent decay and release: half-way leaves a quarter of the drop.
        {&bent, 0.15, 0.5, 0.625},
        {&bent, 0.6, 0.5, 0.125},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.envelope->At(c.t, c.gate), c.level, 1e-9) << "t " << c.t << " gate " << c.gate;
    }
    // Gate plus release, 0.5 + 0.2, the same moment at which the table above reaches zero.
    EXPECT_DOUBLE_EQ(adsr.Length(0.5), 0.7);
}

// Measures the gain at one frequency: the input sine peaks at about 1, so the output peak is the
// gain. The filter is taken by value, so its state changes stay inside the call.
double SineAmplitudeThrough(SynthFilter filter, double hz) {
    SynthOscillator sine(Waveform::Sine);
    double peak = 0.0;
    for (int i = 0; i < Rate; ++i) {
        const double y = filter.Process(sine.Next(hz));
        // The first half second is left out so that the filter's start-up does not count towards
        // the peak.
        if (i > Rate / 2) {
            peak = std::max(peak, std::fabs(y));
        }
    }
    return peak;
}

TEST(SynthFilter, PassesAndStopsTheRightBand) {
    SynthFilter low(SynthFilter::Mode::LowPass, 200.0);
    SynthFilter high(SynthFilter::Mode::HighPass, 200.0);
    // Both start at the opposite of the expected result, so the checks cannot pass unless the loop
    // has run.
    double lowOut = 0.0;
    double highOut = 1.0;
    for (int i = 0; i < Rate / 10; ++i) {
        lowOut = low.Process(1.0);
        highOut = high.Process(1.0);
    }
    EXPECT_NEAR(lowOut, 1.0, 1e-6);
    EXPECT_NEAR(highOut, 0.0, 1e-6);
    // 5000 Hz is 25 times the cutoff, where even a first-order slope leaves about 1/25 = 0.04.
    EXPECT_LT(SineAmplitudeThrough(SynthFilter(SynthFilter::Mode::LowPass, 200.0), 5000.0), 0.1);
    EXPECT_GT(SineAmplitudeThrough(SynthFilter(SynthFilter::Mode::LowPass, 200.0), 20.0), 0.95);
    EXPECT_LT(SineAmplitudeThrough(SynthFilter(SynthFilter::Mode::HighPass, 2000.0), 50.0), 0.05);
    // Cutoffs outside the audio band are clamped, never unstable.
    for (const double hz : {0.0, -5.0, 1e7}) {
        EXPECT_LE(SineAmplitudeThrough(SynthFilter(SynthFilter::Mode::LowPass, hz), 1000.0), 1.0 + 1e-9) << hz;
    }
}

TEST(SynthBuffer, MixingWrapsOrDropsThePartPastTheEnd) {
    SynthBuffer clip(4);
    for (std::size_t i = 0; i < 4; ++i) {
        clip[i] = static_cast<double>(i + 1);
    }
    SynthBuffer dropped(6);
    // The clip 1, 2, 3, 4 starts at frame 4 of 6 with gain 2. The values 2 and 4 fit, while 6 and
    // 8 run past the end and are either dropped or added at frames 0 and 1.
    dropped.Mix(clip, 4, 2.0);
    SynthBuffer wrapped(6);
    wrapped.MixWrapped(clip, 4, 2.0);
    const std::vector<double> expectDropped{0, 0, 0, 0, 2, 4};
    const std::vector<double> expectWrapped{6, 8, 0, 0, 2, 4};
    EXPECT_EQ(std::vector<double>(dropped.Samples().begin(), dropped.Samples().end()), expectDropped);
    EXPECT_EQ(std::vector<double>(wrapped.Samples().begin(), wrapped.Samples().end()), expectWrapped);
}

// A looped filter pass must equal the steady state of filtering the loop played over and over.
TEST(SynthBuffer, LoopedProcessingMatchesEndlessRepetition) {
    constexpr std::size_t frames = 3000;
    SynthBuffer loop(frames);
    SynthNoise noise(11);
    for (std::size_t i = 0; i < frames; ++i) {
        // The offset makes the loop jump from about -0.5 back to +0.5 where it wraps, so a filter
        // starting from empty state would give clearly different first samples.
        loop[i] = noise.NextBipolar() + (i < frames / 2 ? 0.5 : -0.5);
    }
    SynthBuffer looped = loop;
    SynthFilter a(SynthFilter::Mode::LowPass, 300.0);
    // The lambda holds the filter by reference, so its state carries over from one sample to the
    // next through the whole call.
    looped.ProcessLooped([&](double x) { return a.Process(x); });

    SynthFilter b(SynthFilter::Mode::LowPass, 300.0);
    std::vector<double> repeated;
    for (int pass = 0; pass < 4; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            repeated.push_back(b.Process(loop[i]));
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        // The comparison uses the fourth pass, which starts at 3 x 3000 = 9000, when the start-up
        // of the reference filter has died away.
        ASSERT_NEAR(looped[i], repeated[3 * frames + i], 1e-12) << i;
    }
}

TEST(SynthBuffer, ConvertsToPcmWithoutWrapping) {
    struct Case {
        double in;
        std::int16_t out;
    };
    // Full scale is 32767 on both sides. Half of it, 16383.5, rounds away from zero to 16384.
    // Clamping has to come before the cast, because converting an out-of-range double to an
    // integer is undefined, and NaN needs its own way to 0.
    const Case cases[] = {{0.0, 0},
                          {1.0, 32767},
                          {-1.0, -32767},
                          {2.0, 32767},
                          {-3.0, -32767},
                          {0.5, 16384},
                          {-0.5, -16384},
                          {1e-6, 0},
                          {std::numeric_limits<double>::quiet_NaN(), 0},
                          {std::numeric_limits<double>::infinity(), 32767}};
    SynthBuffer buffer(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        buffer[i] = cases[i].in;
    }
    const std::vector<std::int16_t> pcm = buffer.ToPcm16();
    ASSERT_EQ(pcm.size(), std::size(cases));
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        EXPECT_EQ(pcm[i], cases[i].out) << cases[i].in;
    }
}

TEST(SynthBuffer, LevelShapingStaysInRange) {
    SynthBuffer buffer(5);
    const double input[] = {-100.0, -0.5, 0.0, 0.25, 100.0};
    for (std::size_t i = 0; i < 5; ++i) {
        buffer[i] = input[i];
    }
    buffer.SoftClip(3.0);
    for (std::size_t i = 1; i < 5; ++i) {
        // Strict order and a bound below 1 mean that even an input of 100 may not round to exactly
        // 1, and that different inputs stay different.
        EXPECT_LT(buffer[i - 1], buffer[i]);
        EXPECT_LT(std::fabs(buffer[i]), 1.0);
    }
    EXPECT_DOUBLE_EQ(buffer[0], -buffer[4]);
    buffer.Normalize(0.8);
    EXPECT_DOUBLE_EQ(buffer.Peak(), 0.8);
    buffer.FadeOut(1.0);
    EXPECT_EQ(buffer[4], 0.0);

    SynthBuffer silence(10);
    // The peak here is zero, so scaling by target / peak would divide by zero. Silence has to stay
    // silent.
    silence.Normalize(0.9);
    EXPECT_EQ(silence.Peak(), 0.0);
    // A negative duration gives no frames, not the huge count that a plain conversion to an
    // unsigned type could produce.
    EXPECT_EQ(SynthBuffer::Frames(-1.0), 0u);
    EXPECT_EQ(SynthBuffer::Frames(1.0), static_cast<std::size_t>(Rate));
}

}  // namespace
}  // namespace Brakmor::Tools
