#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/ShadowFit.h"

using namespace Engine;

namespace {
constexpr int RESOLUTION = 1024;
constexpr float DISTANCE = 60;
const Vector3 SUN = (Quaternion::Euler(50, -30, 0) * Vector3::Forward());

// A helicopter's view: 40 m up, looking down at a slant.
Matrix4x4 View(Vector3 position, float yawDeg) {
    return Matrix4x4::TRS(position, Quaternion::Euler(40, yawDeg, 0), Vector3::One()).Inverse();
}
const Matrix4x4 PROJECTION = Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000);

// Where a world point falls on the map, in texels.
Vector3 Texel(const ShadowFit& fit, Vector3 world) {
    const Vector3 clip = fit.LightViewProjection().MultiplyPoint(world);
    return {(clip.x * 0.5f + 0.5f) * RESOLUTION, (clip.y * 0.5f + 0.5f) * RESOLUTION, clip.z};
}
float Fraction(float v) { return v - std::floor(v); }
}  // namespace

// Circling and drifting by less than a texel must leave every world point at the same place
// within its texel (only whole-texel jumps), or shadow edges shimmer.
TEST(ShadowFit, TheTexelGridStaysFixedInTheWorldAsTheCameraMoves) {
    const Vector3 start{20, 40, -30};
    const ShadowFit base(View(start, 0), PROJECTION, SUN, DISTANCE, RESOLUTION);
    const float texel = base.TexelSize();
    ASSERT_GT(texel, 0);
    struct Move {
        Vector3 offset;
        float yaw;
    } moves[] = {
        {{texel * 0.3f, 0, 0}, 0}, {{0, texel * 0.45f, texel * 0.2f}, 0}, {{-texel * 0.7f, 0, texel * 0.6f}, 0},
        {{3.3f, 0, -1.7f}, 0},  // several texels
        {{0, 0, 0}, 35},        // circling: the view turns
        {{1.1f, 0, 0.4f}, 210},
    };
    const Vector3 points[] = {{0, 0, 0}, {23.7f, 1.5f, -4.1f}, {-8.2f, 0, 12.9f}};
    for (const Move& m : moves) {
        const ShadowFit moved(View(start + m.offset, m.yaw), PROJECTION, SUN, DISTANCE, RESOLUTION);
        EXPECT_FLOAT_EQ(moved.Radius(), base.Radius()) << "the map's size does not depend on the view's direction";
        for (const Vector3& p : points) {
            const Vector3 a = Texel(base, p), b = Texel(moved, p);
            for (float d : {Fraction(a.x) - Fraction(b.x), Fraction(a.y) - Fraction(b.y)}) {
                const float wrapped = std::fabs(d - std::round(d));
                EXPECT_LT(wrapped, 0.02f)
                    << "move (" << m.offset.x << ", " << m.offset.y << ", " << m.offset.z << ") yaw " << m.yaw;
            }
        }
    }
}

TEST(ShadowFit, TheMapCoversTheViewWithinTheDistanceAndCastersBetweenItAndTheSun) {
    const Matrix4x4 view = View({0, 40, -30}, 0);
    ShadowFit fit(view, PROJECTION, SUN, DISTANCE, RESOLUTION);
    // The ground the camera looks at, within the distance, lands inside the map.
    const Vector3 camera{0, 40, -30};
    const Vector3 lookedAt = camera + Quaternion::Euler(40, 0, 0) * Vector3::Forward() * (DISTANCE * 0.9f);
    // A tower far up the sun's ray from the looked-at point: outside the fitted sphere, yet its
    // shadow falls on the view.
    const Vector3 towerTop = lookedAt - SUN * (fit.Radius() + 60);
    const Bounds tower(towerTop, {2, 2, 2});
    const Bounds aside(lookedAt + Vector3{fit.Radius() * 4, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(fit.AddCaster(tower));
    EXPECT_FALSE(fit.AddCaster(aside));
    for (const Vector3& p : {lookedAt, towerTop}) {
        const Vector3 t = Texel(fit, p);
        EXPECT_GT(t.x, 0);
        EXPECT_LT(t.x, RESOLUTION);
        EXPECT_GT(t.y, 0);
        EXPECT_LT(t.y, RESOLUTION);
        EXPECT_GT(t.z, -1);
        EXPECT_LT(t.z, 1);
    }
    // The tower is nearer the sun than the ground it shades.
    EXPECT_LT(Texel(fit, towerTop).z, Texel(fit, lookedAt).z);
}
