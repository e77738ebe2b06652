/*
 * Reads enum fields from JSON through FieldCodec and checks which values are accepted, what the
 * field holds afterwards and what error is reported. The enums differ in width, sign, nesting and
 * flag use, so that narrowing and range mistakes show up. Tables of cases run through Check, which
 * uses a resolver that only remembers the last error.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/EnumCodec.h"

using namespace Engine;

namespace EnumTest {
enum class Method : int32_t { InstanceCount = 0, SpacingDistance = 1, LinearDistance = 2 };
enum class Small : uint8_t { Low = 0, High = 200 };
enum class Teams : uint8_t { None = 0, Enemy = 1, Civilian = 2, Player = 4 };
// Marks Teams as a set of bits, so combinations of its values are valid; the other enums accept
// only values they declare.
constexpr bool EnumIsFlags(Teams) { return true; }

struct Holder {
    // An unscoped enum inside a struct, with a negative value and a gap at 0.
    enum Setup : int32_t { Off = -1, On = 1 };
};
}  // namespace EnumTest

namespace {
using namespace EnumTest;

// Finds no object, template or asset and drops deferred work, which is enough here because enum
// fields refer to nothing else.
class Errors : public FieldResolver {
public:
    SceneObject* ObjectById(long) override { return nullptr; }
    const Template* TemplateByName(std::string_view) override { return nullptr; }
    std::shared_ptr<const Asset> AssetByName(std::string_view, std::type_index) override { return nullptr; }
    void Defer(std::function<void()>) override {}
    void Error(std::string_view message) override { last = std::string(message); }
    std::string last;
};

template <class E>
struct Case {
    const char* json;
    bool ok;
    E expected;  // what the field holds afterwards (the default when refused)
};

template <class E>
void Check(const Case<E>& c, E fallback) {
    // A new resolver for each case, so an error left by one case cannot count for the next.
    Errors errors;
    E value = fallback;
    EXPECT_EQ(FieldCodec<E>::Read(nlohmann::json::parse(c.json), value, errors), c.ok) << c.json;
    // A refused value must leave the field as it was, not half written or reset to zero.
    EXPECT_EQ(value, c.expected) << c.json;
    EXPECT_EQ(errors.last.empty(), c.ok) << c.json << ": " << errors.last;
}
}  // namespace

TEST(EnumCodec, NamesAndValuesComeFromTheDeclaration) {
    EXPECT_EQ(ENUM_ENTRIES<Method>.size(), 3u);
    EXPECT_EQ(EnumName(Method::LinearDistance), "LinearDistance");
    // A value that is not declared has an empty name.
    EXPECT_EQ(EnumName(static_cast<Method>(5)), "");
    EXPECT_EQ(EnumName(Small::High), "High");
    EXPECT_EQ(EnumName(Holder::Off), "Off");
    EXPECT_EQ(ENUM_ENTRIES<Teams>.size(), 4u);
}

TEST(EnumCodec, OnlyDeclaredValuesAreAccepted) {
    const Case<Method> methods[] = {
        {"1", true, Method::SpacingDistance},
        {"\"LinearDistance\"", true, Method::LinearDistance},
        {"5", false, Method::SpacingDistance},
        {"-1", false, Method::SpacingDistance},
        {"4294967297", false, Method::SpacingDistance},  // wraps to 1 if narrowed unchecked
        {"\"Sideways\"", false, Method::SpacingDistance},
        {"1.5", false, Method::SpacingDistance},
        {"[\"InstanceCount\"]", false, Method::SpacingDistance},
        {"null", false, Method::SpacingDistance},
    };
    for (const auto& c : methods) Check(c, Method::SpacingDistance);
    // 456 is 256 + 200 and would turn into High if it were cut to 8 bits before the check.
    const Case<Small> small[] = {{"200", true, Small::High}, {"456", false, Small::Low}, {"1", false, Small::Low}};
    for (const auto& c : small) Check(c, Small::Low);
    // 0 lies between the two declared values, so a test of lowest and highest alone would let it
    // through.
    const Case<Holder::Setup> setups[] = {{"-1", true, Holder::Off}, {"0", false, Holder::On}};
    for (const auto& c : setups) Check(c, Holder::On);
}

TEST(EnumCodec, FlagsTakeCombinationsOfDeclaredBits) {
    // 7 is 1 + 2 + 4, all declared bits, while 8 is not declared. In a list, one unknown name
    // refuses the whole list, so the field stays at Enemy.
    const Case<Teams> cases[] = {
        {"7", true, static_cast<Teams>(7)},
        {"0", true, Teams::None},
        {"\"Civilian\"", true, Teams::Civilian},
        {"[\"Enemy\", \"Player\"]", true, static_cast<Teams>(5)},
        {"8", false, Teams::Enemy},
        {"[\"Enemy\", \"Nobody\"]", false, Teams::Enemy},
    };
    for (const auto& c : cases) Check(c, Teams::Enemy);
}

TEST(EnumCodec, TheErrorListsTheChoices) {
    Errors errors;
    Method value{};
    FieldCodec<Method>::Read(nlohmann::json(5), value, errors);
    EXPECT_EQ(errors.last, "expected one of InstanceCount (0), SpacingDistance (1), LinearDistance (2), not 5");
}
