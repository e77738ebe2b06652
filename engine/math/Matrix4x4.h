/*
 * Declares the matrix type that carries transforms and projections as sixteen floats. Translate,
 * Rotate and Scale are TRS with the other parts left neutral. The three Multiply methods differ in
 * how they treat w: divided by, dropped, or zero on input.
 */
#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// Column-major 4x4 matrix (m[column * 4 + row]), column vectors, as GLES expects.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 t) { return TRS(t, Quaternion::Identity(), Vector3::One()); }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::Zero(), q, Vector3::One()); }
    static Matrix4x4 Scale(Vector3 s) { return TRS(Vector3::Zero(), Quaternion::Identity(), s); }
    // Left-handed perspective looking down +Z, clip depth -1..1. fovY in degrees.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane);
    // Maps the box to -1..1 on each axis; opposite bounds must differ or the scale divides by
    // zero.
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    // Row comes first although storage runs by column: (0, 3) is m[12], the x translation.
    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // An exactly zero determinant gives all zeros rather than an error.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace Engine
