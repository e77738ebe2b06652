#pragma once

namespace Engine {

// Implemented by components that reset themselves per use of a pooled object. The pool
// calls these on every component of the instance (its children and inactive parts included):
// OnSpawned after the object is placed and activated, OnDespawned before it is deactivated.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

}  // namespace Engine
