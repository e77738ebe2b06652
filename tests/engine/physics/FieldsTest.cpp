/*
 * Configures components from JSON field lists before they belong to an object, then checks the
 * result through their typed accessors. The type is looked up by name in the registry, its factory
 * makes a detached component, reflected readers fill it in, and the scene object then takes
 * ownership.
 */
#include <nlohmann/json.hpp>

#include "PhysicsScene.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CapsuleCollider.h"

using namespace PhysicsTest;

namespace {
// Content files set fields by name before the component joins its object.
struct NoResolver : FieldResolver {
    SceneObject* ObjectById(long) override { return nullptr; }
    const Template* TemplateByName(std::string_view) override { return nullptr; }
    std::shared_ptr<const Asset> AssetByName(std::string_view, std::type_index) override { return nullptr; }
    void Defer(std::function<void()>) override {}
    void Error(std::string_view message) override { errors.emplace_back(message); }
    std::vector<std::string> errors;
};

template <class T>
T* Build(SceneObject& o, const nlohmann::json& fields) {
    // The registry is searched by T's own type name, so the factory below makes a T and the cast
    // in the return holds.
    const TypeInfo* info = TypeRegistry::Find(T::StaticType().name);
    EXPECT_NE(info, nullptr);
    std::unique_ptr<Component> c = info->createComponent();
    NoResolver resolver;
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = info->FindField(name);
        EXPECT_NE(field, nullptr) << name;
        if (field) {
            EXPECT_TRUE(field->read(c.get(), value, resolver)) << name;
        }
    }
    return static_cast<T*>(o.AddComponent(std::move(c)));
}
}  // namespace

TEST_F(PhysicsScene, ContentFieldsConfigureBodiesAndColliders) {
    SceneObject& o = World::Current().CreateObject("npc");
    auto* capsule = Build<CapsuleCollider>(
        o, {{"Radius", 0.35}, {"Height", 1.8}, {"Centre", {0, 0.9, 0}}, {"Axis", 2}, {"IsTrigger", true}});
    auto* body = Build<RigidBody>(o, {{"Mass", 30}, {"IsKinematic", true}, {"UseGravity", false}, {"Drag", 0.5}});
    EXPECT_EQ(capsule->Axis(), CapsuleAxis::Z);
    EXPECT_TRUE(capsule->IsTrigger());
    EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
    EXPECT_FLOAT_EQ(body->Mass(), 30);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    // With axis 2 (Z) the height lies along z, so the half-extent is 1.8 / 2 = 0.9. Had the axis
    // been lost, z would show the radius, 0.35.
    EXPECT_NEAR(capsule->WorldBounds().extents.z, 0.9f, 1e-3f);
    // The capsule joined the object before the body did, so the body has to adopt colliders that
    // are already there.
    EXPECT_EQ(capsule->AttachedRigidBody(), body);
}
