/*
 * Writes the application's version into a text field once: OnCreate finds the field and OnStart
 * fills it, doing nothing if there is none.
 */
#include "framework/Debugging/VersionText.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextField.h"

namespace KorVane::Debugging {

BRAKMOR_REFLECT(VersionText) {}

// The code comes first and the readable version in brackets: 12 and "1.4" give "Version: 12
// (1.4)".
std::string VersionText::Text(int versionCode, const std::string& version) {
    return "Version: " + std::to_string(versionCode) + " (" + version + ")";
}

std::string VersionText::Version() { return Engine::Application::Version(); }

void VersionText::OnCreate() { textField = Owner().GetComponent<Engine::TextField>(); }

void VersionText::OnStart() {
    if (Engine::TextField* t = textField.Get()) t->Text = Text(Engine::Application::VersionCode(), Version());
}

}  // namespace KorVane::Debugging
