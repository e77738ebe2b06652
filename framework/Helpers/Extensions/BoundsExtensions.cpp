/*
 * Measures axis-aligned boxes and merges them into enclosing ones. Merging goes through Grow,
 * starting from the first real box rather than a default one, so the origin is not pulled into the
 * result. The caller decides what an empty input yields.
 */
#include "framework/Helpers/Extensions/BoundsExtensions.h"

#include <optional>

#include "engine/physics/Collider.h"
#include "engine/render/RendererComponent.h"

using Engine::Bounds;
using Engine::Vector3;

namespace {

// An empty optional means that no box was found, which a zero box could not express. Null entries
// are skipped, so a list of nulls counts as empty.
template <class T>
std::optional<Bounds> Enclose(std::span<T* const> items) {
    std::optional<Bounds> result;
    for (T* item : items) {
        if (item == nullptr) continue;
        const Bounds box = item->WorldBounds();
        result = result ? BoundsExtensions::Grow(*result, box) : box;
    }
    return result;
}

}  // namespace

bool BoundsExtensions::Contains(const Bounds& bounds, const Bounds& other) {
    const Vector3 min = bounds.Min(), max = bounds.Max();
    const Vector3 oMin = other.Min(), oMax = other.Max();
    // All six comparisons are strict, so a box does not contain itself.
    return min.x < oMin.x && min.y < oMin.y && min.z < oMin.z && max.x > oMax.x && max.y > oMax.y && max.z > oMax.z;
}

float BoundsExtensions::CalculateVolume(const Bounds& bounds) {
    const Vector3 size = bounds.Size();
    return size.x * size.y * size.z;
}

float BoundsExtensions::CalculateMass(const Bounds& bounds, float density) { return CalculateVolume(bounds) * density; }

float BoundsExtensions::CalculateMass(const Bounds& bounds, KorVane::Helpers::PhysicsHelper::MaterialType material) {
    // Volume times the density of the material: a 2 x 3 x 4 box has volume 24, so its mass is 24
    // times that density.
    return CalculateVolume(bounds) * KorVane::Helpers::PhysicsHelper::GetDensity(material);
}

Bounds BoundsExtensions::FromRenderers(std::span<Engine::RendererComponent* const> renderers) {
    return Enclose(renderers).value_or(Bounds{});
}

Bounds BoundsExtensions::FromColliders(std::span<Engine::Collider* const> colliders) {
    return Enclose(colliders).value_or(Bounds{});
}

Bounds BoundsExtensions::FromRenderers(const Bounds& bounds, std::span<Engine::RendererComponent* const> renderers) {
    // The given box is only a fallback and is not merged in; a list of nulls returns it as well.
    return Enclose(renderers).value_or(bounds);
}

Bounds BoundsExtensions::FromColliders(const Bounds& bounds, std::span<Engine::Collider* const> colliders) {
    return Enclose(colliders).value_or(bounds);
}

Bounds BoundsExtensions::FromBounds(std::span<const Bounds> boxes) {
    if (boxes.empty()) return {};
    Bounds result = boxes[0];
    for (const Bounds& box : boxes.subspan(1)) result = Grow(result, box);
    return result;
}

Bounds BoundsExtensions::FromVertices(const Bounds& bounds, std::span<const Vector3> vertices) {
    if (vertices.empty()) return bounds;
    // Both corners start at the first point, so a single vertex gives a box of size zero at that
    // point.
    Vector3 min = vertices[0], max = vertices[0];
    for (const Vector3& v : vertices.subspan(1)) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    return Bounds::FromMinMax(min, max);
}

Bounds BoundsExtensions::Grow(const Bounds& bounds, const Bounds& other) {
    // Builds a new box and leaves both inputs alone. Spans 0 to 2 and 5 to 6 on an axis give 0 to
    // 6, gap included.
    return Bounds::FromMinMax(Vector3::Min(bounds.Min(), other.Min()), Vector3::Max(bounds.Max(), other.Max()));
}
