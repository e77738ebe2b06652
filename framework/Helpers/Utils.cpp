/*
 * Small independent helpers for device state, random signs, camera size, network lookups and text
 * scrambling. The device calls pass through to the engine's platform layer. State kept between
 * calls is limited to the shared string builder and the unique number counter, both function-local
 * statics that last until the process ends.
 */
#include "framework/Helpers/Utils.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/net/Network.h"
#include "engine/net/Ping.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"

namespace KorVane::Helpers {

namespace {
int& UniqueCounter() {
    static int counter = 0;
    return counter;
}

// A file that cannot be opened gives an empty string, since getline then reads nothing.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The ping lives in the routine's frame: it is collected once the wait is over.
Engine::Task<> PingRoutine(std::string address, float seconds, std::function<void(bool)> response) {
    Engine::Ping ping(address);
    co_await Engine::WaitForSeconds(seconds);
    // The full wait elapses even if the reply comes early. Time() is compared in milliseconds: for
    // 2 seconds the reply may take up to 2000.
    const bool answered = ping.IsDone() && static_cast<float>(ping.Time()) <= seconds * 1000;
    if (response) response(answered);
}
}  // namespace

std::string& Utils::SB() {
    static std::string builder = [] {
        std::string s;
        s.reserve(400);
        return s;
    }();
    // Each call empties the same string, so text obtained through an earlier reference is gone.
    builder.clear();
    return builder;
}

bool Utils::InternetConnectionEstablished() {
    return Engine::Network::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

int Utils::GetAndroidBundleVersionCode() { return Engine::Platform::PackageVersionCode(); }

int Utils::GetAndroidOperatingSystemVersionNumber() { return Engine::Platform::SdkLevel(); }

void Utils::SetRenderOutsideSafeArea(bool enabled) {
    // Display cutout modes arrived with SDK level 28, so older devices are left alone.
    if (GetAndroidOperatingSystemVersionNumber() <= 27) return;
    Engine::Platform::SetDisplayCutoutMode(enabled ? CUTOUT_MODE_SHORT_EDGES : CUTOUT_MODE_NEVER);
}

void Utils::Quit() { Engine::Application::Quit(); }

void Utils::Minimize() { Engine::Platform::MoveTaskToBack(); }

int Utils::RandomSign() { return Engine::Random::Range(0, 2) == 1 ? 1 : -1; }

int Utils::RandomSign(float probability) { return probability >= Engine::Random::Value() ? 1 : -1; }

Engine::Vector2 Utils::GetFOV() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return {};
    // OrthographicSize is half the visible height: size 5 with aspect 0.5 gives a view 5 wide and
    // 10 high.
    const float height = 2 * camera->OrthographicSize;
    return {height * camera->Aspect(), height};
}

// Counts 0, 1, 2 and so on; numbers repeat after a restart, so they must not be saved as lasting
// ids.
int Utils::GetUniqueNumber() { return UniqueCounter()++; }

std::string Utils::GetMacAddress() {
    namespace fs = std::filesystem;
    // With the error code overload, a directory that cannot be opened yields an empty range
    // instead of an exception, and the result is an empty string.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/sys/class/net", ec)) {
        if (FirstLine(entry.path() / "operstate") != "up") continue;
        return FirstLine(entry.path() / "address");
    }
    return {};
}

void Utils::PingIP(Engine::Component& owner, const std::string& address, float seconds,
                   std::function<void(bool)> response) {
    owner.StartRoutine(PingRoutine(address, seconds, std::move(response)));
}

std::optional<std::string> Utils::GetIPv4AddressOfHostName(const std::string& host) {
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    // The lookup blocks the calling thread until the resolver answers or gives up.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    // Frees the whole result list on every return path below, though just its first entry is used.
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, &freeaddrinfo);
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    if (!inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) return std::nullopt;
    return std::string(text);
}

std::optional<std::string> Utils::EncryptDecrypt(std::string_view text) {
    const std::string key = Engine::Preferences::GetString(FILE_ENCRYPTION_KEY_SETTING);
    // The loop indexes the key up to position 15, so any other length must stop here.
    if (key.size() != FILE_ENCRYPTION_KEY_LENGTH) {
        Engine::Log::Error("the file encryption key setting is missing or not 16 characters long");
        return std::nullopt;
    }
    // Byte 17 is combined with key[1]. Applying the function again with the same key restores the
    // text. A byte equal to its key byte becomes 0, so keep the result's length and don't treat it
    // as a C string.
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % FILE_ENCRYPTION_KEY_LENGTH]);
    return out;
}

}  // namespace KorVane::Helpers
