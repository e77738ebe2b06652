#pragma once

namespace Engine {
class RigidBody;
}

namespace KorVane::Combat::Fragments {

class FragmentsStorage;

// What combat needs of a fragment's own component when it shoots the fragment loose.
class IFragmentProps {
public:
    virtual ~IFragmentProps() = default;
    // Mass of the body given to a fragment that has none.
    virtual float FragmentMass() const = 0;
    // The fragment is now a free body; the storage is null when the level has none.
    virtual void Activate(Engine::RigidBody& body, FragmentsStorage* storage) = 0;
};

}  // namespace KorVane::Combat::Fragments
