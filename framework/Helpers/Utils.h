#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace KorVane::Helpers {

// Shared helpers: the one string builder for UI texts, reachability, the device calls
// (through Engine::Platform), quitting and a few small utilities.
class Utils {
public:
    static constexpr int CUTOUT_MODE_SHORT_EDGES = 1;
    static constexpr int CUTOUT_MODE_NEVER = 2;
    // Preference that holds the 16-character key of EncryptDecrypt.
    static constexpr std::string_view FILE_ENCRYPTION_KEY_SETTING = "file_encryption_key";
    static constexpr std::size_t FILE_ENCRYPTION_KEY_LENGTH = 16;

    // The shared builder, cleared. Hand its text over before anyone calls SB again.
    static std::string& SB();
    static std::string& StringBuilder() { return SB(); }

    static bool InternetConnectionEstablished();

    // Version word of every save file.
    static int GetAndroidBundleVersionCode();
    static int GetAndroidOperatingSystemVersionNumber();
    // Only on SDK levels above 27: short edges when enabled, never otherwise.
    static void SetRenderOutsideSafeArea(bool enabled);
    static void Quit();
    static void Minimize();
    static bool IsAndroid() { return true; }

    // +1 or -1 with equal chance; with a probability: +1 when it is at least a random value.
    static int RandomSign();
    static int RandomSign(float probability);

    // (2 x orthographic size x aspect, 2 x orthographic size) of the main camera; zero without one.
    static Engine::Vector2 GetFOV();
    static int GetUniqueNumber();
    // Address of the first network interface that is up; empty when none.
    static std::string GetMacAddress();
    // The first IPv4 address of the host; none when the lookup finds none.
    static std::optional<std::string> GetIPv4AddressOfHostName(const std::string& host);
    // A routine on the owner pings the IPv4 address, waits the seconds (scaled time), then
    // answers true when the reply came within them. Never answers when the owner is disabled
    // or destroyed first.
    static void PingIP(Engine::Component& owner, const std::string& address, float seconds,
                       std::function<void(bool)> response);

    // Nearest component to the position (squared distance), skipping `avoid`; ties keep the
    // earlier one; null for an empty list.
    template <class T>
    static T* GetClosestObject(Engine::Vector3 position, std::span<T* const> objects,
                               const Engine::SceneObject* avoid) {
        return Closest(position, objects, avoid, false);
    }
    // The same measured in the horizontal plane.
    template <class T>
    static T* GetClosestObjectXZ(Engine::Vector3 position, std::span<T* const> objects,
                                 const Engine::SceneObject* avoid) {
        return Closest(position, objects, avoid, true);
    }

    // Symmetric scrambler: byte i XOR key[i mod 16]. The key is the preference
    // FILE_ENCRYPTION_KEY_SETTING; none (logged) when it is missing or not 16 characters.
    static std::optional<std::string> EncryptDecrypt(std::string_view text);

private:
    template <class T>
    static T* Closest(Engine::Vector3 position, std::span<T* const> objects, const Engine::SceneObject* avoid,
                      bool flat) {
        T* best = nullptr;
        float bestDistance = 0;
        for (T* candidate : objects) {
            if (!candidate || &candidate->Owner() == avoid) continue;
            Engine::Vector3 d = candidate->Node().Position() - position;
            if (flat) d.y = 0;
            const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
            if (!best || distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
        return best;
    }
};

}  // namespace KorVane::Helpers
