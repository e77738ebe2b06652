#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class TextField;
}

namespace KorVane::Debugging {

// "Version: <version code> (<version>)" on the text of its object.
class VersionText : public Engine::Component {
    BRAKMOR_REFLECTED(VersionText, Engine::Component)

public:
    static std::string Text(int versionCode, const std::string& version);
    // The application's version string.
    static std::string Version();

    void OnCreate() override;
    void OnStart() override;

private:
    Engine::Ref<Engine::TextField> textField;
};

}  // namespace KorVane::Debugging
