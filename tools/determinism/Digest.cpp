// Prints a digest of seeded work, one line per section: "<section> <items> <fnv1a-64>".
// Builds for different architectures must print identical lines; tools/arm64/determinism.sh
// compares an amd64 run with an arm64 run under qemu. "--dump" prints every item instead,
// so two dumps can be diffed to find the first draw that differs.
#include <bit>
#include <cinttypes>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Noise.h"
#include "engine/core/Random.h"
#include "game/Gameplay/LevelGeneration/LevelDigest.h"

namespace {

constexpr int kSeed = 12345;
constexpr int kDraws = 1000;

// FNV-1a over 32-bit little-endian words; with --dump it also prints each word.
class Digest {
public:
    Digest(std::string_view section, bool dump) : section_(section), dump_(dump) {}

    void Add(uint32_t word) {
        if (dump_) std::printf("%.*s %d %08" PRIx32 "\n", static_cast<int>(section_.size()), section_.data(), items_, word);
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (word >> (8 * i)) & 0xFFu;
            hash_ *= 0x100000001B3ull;
        }
    }
    void Add(int value) { Add(static_cast<uint32_t>(value)); }
    // Floats by their bits: equal digests mean bit-identical results, not merely close ones.
    void Add(float value) { Add(std::bit_cast<uint32_t>(value)); }
    void Add(const Engine::Vector2& v) { Add(v.x); Add(v.y); }
    void Add(const Engine::Vector3& v) { Add(v.x); Add(v.y); Add(v.z); }
    void Add(const Engine::Quaternion& q) { Add(q.x); Add(q.y); Add(q.z); Add(q.w); }

    void NextItem() { ++items_; }

    void Print() const {
        if (!dump_) std::printf("%.*s %d %016" PRIx64 "\n", static_cast<int>(section_.size()), section_.data(), items_, hash_);
    }

private:
    std::string_view section_;
    bool dump_;
    int items_ = 0;
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Each section starts from the same seed, so its digest stands on its own.
void RandomValues(Digest& d) {
    for (int i = 0; i < kDraws; ++i, d.NextItem()) d.Add(Engine::Random::Value());
}

void RandomIntRanges(Digest& d) {
    // Small, signed, reversed and full-width spans: the last needs the 64-bit product.
    static constexpr int kRanges[][2] = {{0, 10}, {-1000, 1000}, {7, -3}, {INT_MIN, INT_MAX}};
    for (int i = 0; i < kDraws; ++i, d.NextItem()) {
        const auto& r = kRanges[i % 4];
        d.Add(Engine::Random::Range(r[0], r[1]));
    }
}

void RandomFloatRanges(Digest& d) {
    static constexpr float kRanges[][2] = {{0.0f, 1.0f}, {-50.0f, 50.0f}, {3.5f, -2.25f}, {-1e6f, 1e6f}};
    for (int i = 0; i < kDraws; ++i, d.NextItem()) {
        const auto& r = kRanges[i % 4];
        d.Add(Engine::Random::Range(r[0], r[1]));
    }
}

// Rejection sampling, square roots and divisions on top of the float draws.
void RandomGeometry(Digest& d) {
    for (int i = 0; i < kDraws; ++i, d.NextItem()) {
        d.Add(Engine::Random::InsideUnitCircle());
        d.Add(Engine::Random::OnUnitSphere());
        d.Add(Engine::Random::RotationUniform());
    }
}

// Level layouts read the noise field; sample a grid of fractional, negative and far coordinates.
void PerlinNoise(Digest& d) {
    for (int i = 0; i < kDraws; ++i, d.NextItem()) {
        const float x = static_cast<float>(i % 40) * 0.37f - 3.1f;
        const float y = static_cast<float>(i / 40) * 1.913f + static_cast<float>(i % 3) * 97.25f;
        d.Add(Engine::Noise::Perlin(x, y));
    }
}

// The shipped gameplay scene generating its first levels: every chunk's name and pose.
void GeneratedLevels(Digest& d) {
    const bool console = Engine::Log::ConsoleEnabled();
    Engine::Log::SetConsoleEnabled(false);  // only digests go to the output
    for (int level = 1; level <= 5; ++level, d.NextItem()) {
        int chunks = 0;
        const uint64_t digest = Brakmor::LevelGeneration::LevelDigest::GenerateAndCompute(level, chunks);
        d.Add(chunks);
        d.Add(static_cast<uint32_t>(digest));
        d.Add(static_cast<uint32_t>(digest >> 32));
    }
    Engine::Log::SetConsoleEnabled(console);
}

struct Section {
    std::string_view name;
    std::function<void(Digest&)> run;
};

// A new digest is one more entry here.
const Section kSections[] = {
    {"random.value", RandomValues},
    {"random.range_int", RandomIntRanges},
    {"random.range_float", RandomFloatRanges},
    {"random.geometry", RandomGeometry},
    {"noise.perlin", PerlinNoise},
    {"level.chunks", GeneratedLevels},
};

}  // namespace

int main(int argc, char** argv) {
    const bool dump = argc > 1 && std::strcmp(argv[1], "--dump") == 0;
    if (argc > 2 || (argc == 2 && !dump)) {
        std::fprintf(stderr, "usage: %s [--dump]\n", argv[0]);
        return 2;
    }
    for (const Section& section : kSections) {
        Engine::Random::InitState(kSeed);
        Digest digest(section.name, dump);
        section.run(digest);
        digest.Print();
    }
    return 0;
}
