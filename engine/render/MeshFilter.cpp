/*
 * Exposes the filter's mesh reference to reflection under the key "Mesh".
 */
#include "engine/render/MeshFilter.h"

namespace Engine {

BRAKMOR_REFLECT(MeshFilter) { type.Field("Mesh", &MeshFilter::SharedMesh); }

}  // namespace Engine
