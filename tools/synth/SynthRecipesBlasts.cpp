/*
 * Builds the explosion and impact one-shots by layering short voices into a buffer of fixed
 * length. Each voice is configured, rendered to the peak given by its gain, and added at the start
 * or at a scattered time. The three explosions share one builder and differ only in the shape they
 * pass; the impacts are assembled by hand from the same pieces. All randomness comes from fixed
 * seeds, so a recipe repeats exactly as long as its seeds and the order of its draws stay the
 * same. Every recipe ends with a fade, so the clip finishes on 0.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "tools/synth/SynthNoise.h"
#include "tools/synth/SynthRecipeKit.h"
#include "tools/synth/SynthRecipes.h"

namespace Brakmor::Tools {

namespace {

using Kit = SynthRecipeKit;

// Equal start and end frequencies leave the noise without a glide; callers then add filters, gain
// and the hit.
SynthVoice WhiteNoise(std::uint64_t seed) {
    SynthVoice voice{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
    voice.seed = seed;
    return voice;
}

// Times are in seconds, frequencies in Hz, and gains are the peak each layer has in the mix before
// the final normalise. Debris starts between 0.05 s and debrisSpan, so the span should stay above
// 0.05 and below length, or late pieces are dropped by the mix.
struct BlastShape {
    double length;
    double bodyDecay;
    double bodyCutoff;
    double bodyCutoffEnd;
    double bodyGlide;
    double boomHz;
    double boomEndHz;
    double boomDecay;
    double boomGain;
    double rumbleDecay;
    double rumbleGain;
    int debris;
    double debrisSpan;
    double drive;
    std::uint64_t seed;
};

// Crack, a noise body whose cutoff falls as the fireball expands, a sub boom, a long
// rumble, and debris pattering down.
SynthBuffer Blast(const BlastShape& shape) {
    SynthBuffer out = SynthBuffer::OfSeconds(shape.length);

    // The noise layers use seed, seed + 1 and seed + 2, the scatter seed + 3, and debris counts up
    // from seed + 100. Within one blast no two sources share a sequence, which would make them add
    // up as copies of each other.
    SynthVoice crack = WhiteNoise(shape.seed);
    crack.highPassHz = 1500.0;
    crack.gain = 0.6;
    crack.Hit(0.0005, 0.015);

    SynthVoice body = WhiteNoise(shape.seed + 1);
    body.lowPassHz = shape.bodyCutoff;
    body.lowPassEndHz = shape.bodyCutoffEnd;
    body.lowPassGlideSeconds = shape.bodyGlide;
    body.lowPassPoles = 2;
    body.Hit(0.003, shape.bodyDecay, 3);

    SynthVoice boom{.startHz = shape.boomHz, .endHz = shape.boomEndHz, .glideSeconds = 0.15};
    boom.gain = shape.boomGain;
    boom.Hit(0.004, shape.boomDecay);

    SynthVoice rumble = WhiteNoise(shape.seed + 2);
    rumble.lowPassHz = 140.0;
    rumble.lowPassPoles = 2;
    rumble.gain = shape.rumbleGain;
    rumble.Hit(0.05, shape.rumbleDecay);

    for (const SynthVoice* part : {&crack, &body, &boom, &rumble}) {
        out.Mix(Kit::Peaked(*part), 0);
    }

    SynthNoise scatter(shape.seed + 3);
    for (int i = 0; i < shape.debris; ++i) {
        // Each piece takes three draws in a fixed order: start time, loudness, then length. Adding
        // or moving a draw changes every piece after it.
        const double at = scatter.NextRange(0.05, shape.debrisSpan);
        SynthVoice bit = WhiteNoise(shape.seed + 100 + static_cast<std::uint64_t>(i));
        bit.highPassHz = 800.0;
        bit.lowPassHz = 4000.0;
        // Later pieces are quieter. With a span of 0.4, a piece at 0.2 s gets 0.25 * (1 - 0.2 /
        // 0.5) = 0.15, then a random 0.4 to 1.0 of that. The added 0.1 keeps a piece at the very
        // end of the span audible, at a factor of 0.2 here.
        bit.gain = 0.25 * (1.0 - at / (shape.debrisSpan + 0.1)) * scatter.NextRange(0.4, 1.0);
        bit.Hit(0.0005, scatter.NextRange(0.01, 0.03));
        out.Mix(Kit::Peaked(bit), Kit::At(at));
    }
    // The layers can sum to more than 1, so the peak is brought to 1 first and drive then means
    // the same for every shape. A drive of 1.8 leaves the peak near 0.87, and 2.6 near 0.93, while
    // quieter parts are lifted closer to it.
    out.Normalize(1.0);
    out.SoftClip(shape.drive);
    // Comes after the saturation so the ramp stays linear, and brings the end to 0 even if a layer
    // is still sounding when the buffer runs out.
    out.FadeOut(0.1);
    return out;
}

}  // namespace

// The shortest and brightest of the three: the body starts at a 5000 Hz cutoff and closes within
// 0.12 s, and the boom starts highest, at 110 Hz.
SynthBuffer SynthRecipes::ExplosionSmall() {
    return Blast({.length = 0.9,
                  .bodyDecay = 0.45,
                  .bodyCutoff = 5000.0,
                  .bodyCutoffEnd = 600.0,
                  .bodyGlide = 0.12,
                  .boomHz = 110.0,
                  .boomEndHz = 50.0,
                  .boomDecay = 0.3,
                  .boomGain = 0.7,
                  .rumbleDecay = 0.6,
                  .rumbleGain = 0.3,
                  .debris = 6,
                  .debrisSpan = 0.4,
                  .drive = 1.8,
                  .seed = 501});
}

// Sits between the other two in length, pitch, debris and drive, so a change here should keep that
// order.
SynthBuffer SynthRecipes::ExplosionMedium() {
    return Blast({.length = 1.5,
                  .bodyDecay = 0.8,
                  .bodyCutoff = 4000.0,
                  .bodyCutoffEnd = 400.0,
                  .bodyGlide = 0.2,
                  .boomHz = 90.0,
                  .boomEndHz = 40.0,
                  .boomDecay = 0.6,
                  .boomGain = 0.9,
                  .rumbleDecay = 1.2,
                  .rumbleGain = 0.5,
                  .debris = 12,
                  .debrisSpan = 0.8,
                  .drive = 2.2,
                  .seed = 502});
}

// The longest and deepest: the boom falls to 30 Hz, and the last debris starts before 1.5 s,
// leaving the rumble alone at the end of the 2.4 s.
SynthBuffer SynthRecipes::ExplosionLarge() {
    return Blast({.length = 2.4,
                  .bodyDecay = 1.4,
                  .bodyCutoff = 3500.0,
                  .bodyCutoffEnd = 250.0,
                  .bodyGlide = 0.35,
                  .boomHz = 70.0,
                  .boomEndHz = 30.0,
                  .boomDecay = 1.0,
                  .boomGain = 1.0,
                  .rumbleDecay = 2.1,
                  .rumbleGain = 0.7,
                  .debris = 22,
                  .debrisSpan = 1.5,
                  .drive = 2.6,
                  .seed = 503});
}

SynthBuffer SynthRecipes::ImpactMetal() {
    SynthBuffer out = SynthBuffer::OfSeconds(0.5);
    SynthVoice tick = WhiteNoise(601);
    tick.highPassHz = 3000.0;
    tick.gain = 0.5;
    tick.Hit(0.0003, 0.006);
    out.Mix(Kit::Peaked(tick), 0);
    // Inharmonic partials of a struck plate; the high ones die first.
    struct Partial {
        double ratio;
        double decay;
        double gain;
    };
    // Ratios multiply the 740 Hz base, so the top partial lies at about 4906 Hz, well under the
    // 11025 Hz limit of the sample rate.
    constexpr std::array<Partial, 4> partials{
        {{1.0, 0.35, 0.5}, {2.32, 0.22, 0.35}, {4.25, 0.12, 0.25}, {6.63, 0.07, 0.15}}};
    for (const Partial& partial : partials) {
        SynthVoice ring{.startHz = 740.0 * partial.ratio, .endHz = 740.0 * partial.ratio};
        ring.gain = partial.gain;
        ring.Hit(0.0005, partial.decay, 3);
        out.Mix(Kit::Peaked(ring), 0);
    }
    // Unlike the blasts, the impacts are not normalised here; the layers' peaks may sum past 1,
    // and the final level is left to the sound bank.
    out.FadeOut(0.02);
    return out;
}

SynthBuffer SynthRecipes::ImpactConcrete() {
    SynthBuffer out = SynthBuffer::OfSeconds(0.35);
    SynthVoice crack = WhiteNoise(701);
    crack.lowPassHz = 4500.0;
    crack.lowPassEndHz = 1200.0;
    crack.lowPassGlideSeconds = 0.03;
    crack.lowPassPoles = 2;
    crack.Hit(0.0005, 0.05, 3);
    SynthVoice thump{.startHz = 180.0, .endHz = 80.0, .glideSeconds = 0.03};
    thump.gain = 0.5;
    thump.Hit(0.001, 0.06);
    out.Mix(Kit::Peaked(crack), 0);
    out.Mix(Kit::Peaked(thump), 0);
    // Grit falling off the wall.
    SynthNoise scatter(702);
    for (int i = 0; i < 5; ++i) {
        SynthVoice grit = WhiteNoise(710 + static_cast<std::uint64_t>(i));
        grit.highPassHz = 1500.0;
        grit.lowPassHz = 6000.0;
        // Falls by index from 0.2 for the first grain to 0.08 for the fifth. The start times are
        // drawn separately, so a quieter grain may land before a louder one.
        grit.gain = 0.2 * (1.0 - 0.15 * i);
        grit.Hit(0.0003, 0.008);
        // The latest start is just under 0.2 s, inside the 0.35 s buffer.
        out.Mix(Kit::Peaked(grit), Kit::At(scatter.NextRange(0.03, 0.2)));
    }
    out.FadeOut(0.02);
    return out;
}

SynthBuffer SynthRecipes::ImpactEarth() {
    SynthBuffer out = SynthBuffer::OfSeconds(0.4);
    SynthVoice thud{.startHz = 120.0, .endHz = 55.0, .glideSeconds = 0.04};
    thud.Hit(0.002, 0.12);
    SynthVoice dull = WhiteNoise(801);
    dull.lowPassHz = 900.0;
    dull.lowPassEndHz = 300.0;
    dull.lowPassGlideSeconds = 0.05;
    dull.lowPassPoles = 2;
    dull.gain = 0.7;
    dull.Hit(0.002, 0.1, 3);
    // Dirt sprinkling back down.
    SynthVoice dirt = WhiteNoise(802);
    // The two cutoffs leave a band from 400 to 2500 Hz, above the pitch of the thud.
    dirt.lowPassHz = 2500.0;
    dirt.highPassHz = 400.0;
    dirt.gain = 0.2;
    dirt.Hit(0.02, 0.25);
    // All three layers start together at 0; only their own envelopes and filters set them apart.
    for (const SynthVoice* part : {&thud, &dull, &dirt}) {
        out.Mix(Kit::Peaked(*part), 0);
    }
    out.FadeOut(0.02);
    return out;
}

}  // namespace Brakmor::Tools
