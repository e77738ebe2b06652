/*
 * Checks matrix inverses by multiplying back to the identity, by sending a point there and back,
 * and for a matrix that has none.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

namespace Engine {
namespace {

TEST(Matrix4x4, InverseUndoesTransform) {
    // The perspective matrix has a last row unlike that of a transform, so the inverse must handle
    // all four rows.
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 0.5f}),
        Matrix4x4::TRS({-5, 0, 7}, Quaternion::Euler(90, 0, 0), {1, 1, 1}),
        Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000),
    };
    for (const Matrix4x4& m : cases) {
        const Matrix4x4 product = m * m.Inverse();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-4f) << r << "," << c;
    }
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    const Vector3 p = trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4({4, 5, 6}));
    EXPECT_NEAR(p.x, 4, 1e-4f);
    EXPECT_NEAR(p.y, 5, 1e-4f);
    EXPECT_NEAR(p.z, 6, 1e-4f);
}

TEST(Matrix4x4, SingularInverseIsZero) {
    // A zero scale flattens y, which cannot be undone, and the result is all zeros instead of
    // infinities.
    const Matrix4x4 inv = Matrix4x4::Scale({1, 0, 1}).Inverse();
    for (float v : inv.m) EXPECT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace Engine
