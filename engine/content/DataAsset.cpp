/*
 * Makes the type record for DataAsset on first use and reuses it after.
 */
#include "engine/content/DataAsset.h"

#include "engine/core/TypeBuilder.h"

namespace Engine {

const TypeInfo& DataAsset::StaticType() {
    static const TypeInfo& info = Detail::MakeTypeInfo<DataAsset>("DataAsset", nullptr);
    return info;
}

}  // namespace Engine
