// One input is read as a scene, a template and a data file at once, through the real loader,
// into a headless world that then runs two frames.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/World.h"

namespace {
namespace fs = std::filesystem;

fs::path& Root() {
    static fs::path root;
    return root;
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Asset names the input defines, so the data file's definitions are built too.
void BuildAssets(std::string_view text) {
    const auto parsed = Engine::BoundedJson::Parse(text, 64);
    if (!parsed.Valid() || !parsed.value.is_object()) return;
    const auto list = parsed.value.find("assets");
    if (list == parsed.value.end() || !list->is_array()) return;
    for (const auto& entry : *list)
        if (entry.is_object())
            if (auto name = entry.find("name"); name != entry.end() && name->is_string())
                Engine::AssetRegistry::Find(name->get<std::string>(), typeid(void));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/brakmor-fuzz-content-XXXXXX";
    if (!::mkdtemp(pattern)) return 0;
    Root() = pattern;
    for (const char* d : {"scenes", "templates", "data"}) fs::create_directories(Root() / d);
    // A template that inputs may place (spline items, pieces): something real to instantiate.
    Write(Root() / "templates" / "Post.json", R"({"name": "Post", "scale": [0.2, 2, 0.2]})");
    Engine::Application::SetHeadless(true);
    Engine::Application::SetPersistentDataPath((Root() / "data-folder").string());
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Root(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (Root().empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Write(Root() / "scenes" / "Fuzz.json", text);
    Write(Root() / "templates" / "Fuzz.json", text);
    Write(Root() / "data" / "fuzz.json", text);

    Engine::World::Reset();
    Engine::Content::SetRoot(Root().string());
    Engine::Content::InstallSceneBuilder();
    Engine::World& world = Engine::World::Current();
    world.LoadScene("Fuzz");
    if (const Engine::Template* t = Engine::Templates::Find("Fuzz")) Engine::Templates::Instantiate(*t);
    BuildAssets(text);
    world.Step(0.02f);
    world.Step(0.02f);
    Engine::World::Reset();
    return 0;
}
