/*
 * Builds transform and projection matrices, and multiplies, transposes and inverts them. Vectors
 * are columns on the right, so in a * b the effect of b comes first. TRS and Inverse index the
 * column-major array directly, while the projections and products go through operator()(row,
 * column). A new matrix starts as identity, which Orthographic relies on and Perspective has to
 * clear.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Math.h"

namespace Engine {

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    // Each of the first three columns is where a scaled axis lands after rotation, so scale
    // applies first, then rotation, then translation.
    const Vector3 cx = q * Vector3{s.x, 0, 0};
    const Vector3 cy = q * Vector3{0, s.y, 0};
    const Vector3 cz = q * Vector3{0, 0, s.z};
    Matrix4x4 r;
    r.m[0] = cx.x;
    r.m[1] = cx.y;
    r.m[2] = cx.z;
    r.m[3] = 0;
    r.m[4] = cy.x;
    r.m[5] = cy.y;
    r.m[6] = cy.z;
    r.m[7] = 0;
    r.m[8] = cz.x;
    r.m[9] = cz.y;
    r.m[10] = cz.z;
    r.m[11] = 0;
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    r.m[15] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
    // Cotangent of half the vertical angle, with the constant converting degrees to radians: 90
    // degrees gives t = 1.
    const float t = 1.0f / Engine::Math::Tan(fovYDeg * 0.017453292f * 0.5f);
    Matrix4x4 r;
    // Clears the identity diagonal; a 1 left at (3, 3) would be added to the w used for the
    // divide.
    for (float& v : r.m) v = 0;
    r(0, 0) = t / aspect;
    r(1, 1) = t;
    // With the next line and w = z, depth n becomes -n / n = -1 and depth f becomes f / f = 1, so
    // n and f must differ.
    r(2, 2) = (f + n) / (f - n);
    r(2, 3) = -2 * f * n / (f - n);
    // Copies view z into w, which makes the later divide shrink distant points.
    r(3, 2) = 1;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    // Each axis is scaled to a width of 2, then shifted by the last column: for l = 0 and rt = 10,
    // x = 10 gives 10 * 0.2 - 1 = 1.
    r(0, 0) = 2 / (rt - l);
    r(1, 1) = 2 / (t - b);
    r(2, 2) = 2 / (f - n);
    r(0, 3) = -(rt + l) / (rt - l);
    r(1, 3) = -(t + b) / (t - b);
    r(2, 3) = -(f + n) / (f - n);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, c);
            r(row, c) = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = (*this)(row, 0) * v.x + (*this)(row, 1) * v.y + (*this)(row, 2) * v.z + (*this)(row, 3) * v.w;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    // A w of 0 has no finite point; dividing by 1 returns the undivided coordinates.
    const float w = r.w == 0 ? 1 : r.w;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    // Drops w without dividing, so it matches MultiplyPoint when the last row is 0, 0, 0, 1, as
    // TRS builds it.
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // w = 0 cancels the translation column while rotation and scale still apply.
    const Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
    return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion; a singular matrix yields zeros.
    const float* a = m;
    // Holds the transposed cofactors, so each entry needs just one scale by 1 / det at the end.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Expands along the first column, a[0] to a[3], reusing cofactors already computed. For Scale
    // with 2 on each axis, inv[0] = 4 and det = 2 * 4 = 8, so r.m[0] = 0.5.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // Just an exact zero counts as singular; a tiny det still gives a very large s.
    const float s = det == 0 ? 0 : 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * s;
    return r;
}

}  // namespace Engine
