#pragma once
// Conversions between our value types and Bullet's. Internal to physics and navigation.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// The physics library is built for plain single-precision scalar maths on every architecture,
// so that amd64 and arm64 step alike; its inline code here must take the same paths.
static_assert(sizeof(btScalar) == sizeof(float), "Bullet must be built in single precision");
#if defined(BT_USE_SSE) || defined(BT_USE_NEON) || defined(BT_USE_SIMD_VECTOR3) || defined(BT_USE_SSE_IN_API)
#error "Bullet's SIMD paths differ between architectures: build without them"
#endif

namespace Engine {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace Engine
