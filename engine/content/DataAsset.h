#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"

namespace Engine {

// Base of assets whose fields are reflected and read from assets/data/*.json by kind name
// (currencies, weapon attributes, achievements, camera-shake presets, ...).
class DataAsset : public Asset {
public:
    using ReflectedBase = void;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }
};

}  // namespace Engine
