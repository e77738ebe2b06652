/*
 * Shared building blocks for the render tests: one function returns the world and the global
 * settings to their defaults, and the others put a camera, a material or a drawable mesh into the
 * current world. The references returned belong to objects in that world, so they must not be used
 * after the next reset.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace RenderTest {

// Render and quality settings live outside the world, so resetting the world alone would carry one
// test's fog or render scale into the next.
inline void ResetAll() {
    Engine::World::Reset();
    Engine::RenderSettings::ResetToDefaults();
    Engine::QualitySettings::ResetToDefaults();
}

// The position is set before LookAt, because the direction depends on where the node stands.
inline Engine::Camera& MakeCamera(Engine::Vector3 position, Engine::Vector3 lookAt, std::string tag = "MainCamera") {
    auto& object = Engine::World::Current().CreateObject("Camera");
    object.SetTag(std::move(tag));
    object.Node().SetPosition(position);
    object.Node().LookAt(lookAt);
    return *object.AddComponent<Engine::Camera>();
}

inline std::shared_ptr<Engine::Material> MakeMaterial(Engine::Color color, bool transparent = false) {
    auto m = std::make_shared<Engine::Material>();
    m->color = color;
    if (transparent) m->blend = Engine::BlendMode::Transparent;
    return m;
}

// The mesh and material are shared with the caller, so several objects can use the same ones.
inline Engine::MeshRenderer& MakeMeshObject(std::shared_ptr<const Engine::Mesh> mesh,
                                            std::shared_ptr<const Engine::Material> material, Engine::Vector3 position,
                                            std::string name = "Mesh") {
    auto& object = Engine::World::Current().CreateObject(std::move(name));
    object.Node().SetPosition(position);
    object.AddComponent<Engine::MeshFilter>()->SharedMesh = std::move(mesh);
    auto* renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return *renderer;
}

}  // namespace RenderTest
