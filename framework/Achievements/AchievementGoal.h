/*
 * Holds one tier of an achievement and reads it from JSON content, leaving the conversion of each
 * value to the FieldCodec of its type. Problems go to the resolver while reading goes on, so one
 * pass can report several.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/RefCodecs.h"
#include "engine/render/Sprite.h"

namespace KorVane::Achievements {

// One tier of an achievement: the progress it needs and what it pays.
struct AchievementGoal {
    Engine::AssetRef<Engine::Sprite> Icon;
    std::string Description;
    std::int32_t Goal = 0;
    std::int32_t Reward = 0;
};

}  // namespace KorVane::Achievements

namespace Engine {

// A tier in content: {"Icon": "...", "Description": "...", "Goal": 10, "Reward": 5}, all optional.
template <>
struct FieldCodec<KorVane::Achievements::AchievementGoal> {
    static bool Read(const nlohmann::json& v, KorVane::Achievements::AchievementGoal& out, FieldResolver& r) {
        if (!v.is_object()) return r.Error("expected an object with Icon, Description, Goal and Reward"), false;
        // An empty object succeeds and changes nothing; a missing key leaves the value already in
        // out.
        bool ok = true;
        for (const auto& [key, value] : v.items()) {
            // Read stands to the left of && so that it runs even after an earlier field failed: a
            // bad Icon does not hide a bad Goal.
            if (key == "Icon")
                ok = FieldCodec<AssetRef<Sprite>>::Read(value, out.Icon, r) && ok;
            else if (key == "Description")
                ok = FieldCodec<std::string>::Read(value, out.Description, r) && ok;
            else if (key == "Goal")
                ok = FieldCodec<std::int32_t>::Read(value, out.Goal, r) && ok;
            else if (key == "Reward")
                ok = FieldCodec<std::int32_t>::Read(value, out.Reward, r) && ok;
            else
                ok = (r.Error("unknown field '" + key + "' of AchievementGoal"), false);
        }
        return ok;
    }
};

}  // namespace Engine
