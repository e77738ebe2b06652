#include "tools/determinism/DigestSections.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Noise.h"
#include "engine/core/Random.h"
#include "game/Gameplay/LevelGeneration/LevelDigest.h"

namespace Brakmor::Determinism {

namespace {

constexpr int DRAWS = 1000;

bool RandomValues(SectionDigest& d) {
    for (int i = 0; i < DRAWS; ++i, d.NextItem()) d.Add(Engine::Random::Value());
    return true;
}

bool RandomIntRanges(SectionDigest& d) {
    // Small, signed, reversed and full-width spans: the last needs the 64-bit product.
    static constexpr int RANGES[][2] = {{0, 10}, {-1000, 1000}, {7, -3}, {INT_MIN, INT_MAX}};
    for (int i = 0; i < DRAWS; ++i, d.NextItem()) {
        const auto& r = RANGES[i % 4];
        d.Add(Engine::Random::Range(r[0], r[1]));
    }
    return true;
}

bool RandomFloatRanges(SectionDigest& d) {
    static constexpr float RANGES[][2] = {{0.0f, 1.0f}, {-50.0f, 50.0f}, {3.5f, -2.25f}, {-1e6f, 1e6f}};
    for (int i = 0; i < DRAWS; ++i, d.NextItem()) {
        const auto& r = RANGES[i % 4];
        d.Add(Engine::Random::Range(r[0], r[1]));
    }
    return true;
}

// Rejection sampling, square roots and divisions on top of the float draws.
bool RandomGeometry(SectionDigest& d) {
    for (int i = 0; i < DRAWS; ++i, d.NextItem()) {
        d.Add(Engine::Random::InsideUnitCircle());
        d.Add(Engine::Random::OnUnitSphere());
        d.Add(Engine::Random::RotationUniform());
    }
    return true;
}

// Level layouts read the noise field; sample a grid of fractional, negative and far coordinates.
bool PerlinNoise(SectionDigest& d) {
    for (int i = 0; i < DRAWS; ++i, d.NextItem()) {
        const float x = static_cast<float>(i % 40) * 0.37f - 3.1f;
        const float y = static_cast<float>(i / 40) * 1.913f + static_cast<float>(i % 3) * 97.25f;
        d.Add(Engine::Noise::Perlin(x, y));
    }
    return true;
}

// The shipped gameplay scene generating its first levels: every chunk's name and pose.
bool GeneratedLevels(SectionDigest& d) {
    const bool console = Engine::Log::ConsoleEnabled();
    Engine::Log::SetConsoleEnabled(false);  // only digests go to the output
    bool ok = true;
    for (int level = 1; level <= 5 && ok; ++level, d.NextItem()) {
        int chunks = 0;
        const auto digest = LevelGeneration::LevelDigest::GenerateAndCompute(level, chunks);
        ok = digest.has_value();
        d.Add(chunks);
        d.Add(static_cast<uint32_t>(digest.value_or(0)));
        d.Add(static_cast<uint32_t>(digest.value_or(0) >> 32));
    }
    Engine::Log::SetConsoleEnabled(console);
    return ok;
}

// A new digest is one more entry here.
const DigestSections::Section SECTIONS[] = {
    {"random.value", RandomValues},
    {"random.range_int", RandomIntRanges},
    {"random.range_float", RandomFloatRanges},
    {"random.geometry", RandomGeometry},
    {"noise.perlin", PerlinNoise},
    {"level.chunks", GeneratedLevels},
};

}  // namespace

std::span<const DigestSections::Section> DigestSections::All() { return SECTIONS; }

std::optional<SectionDigest> DigestSections::Run(const Section& section, bool dump) {
    Engine::Random::InitState(SEED);
    SectionDigest digest(section.name, dump);
    if (!section.run(digest)) return std::nullopt;
    return digest;
}

}  // namespace Brakmor::Determinism
