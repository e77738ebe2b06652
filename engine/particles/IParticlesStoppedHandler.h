#pragma once

namespace Engine {

// Implemented by components that hear when a particle system on their object, set to call
// back when it stops, has finished.
class IParticlesStoppedHandler {
public:
    virtual void OnParticlesStopped() = 0;

protected:
    ~IParticlesStoppedHandler() = default;
};

}  // namespace Engine
