#pragma once

namespace KorVane::Combat::Fragments {

// On the parent of a set of fragments: swaps its intact model for its pieces.
class IFragParent {
public:
    virtual ~IFragParent() = default;
    virtual void ActivateFragmentRenderers(bool enabled) = 0;
};

}  // namespace KorVane::Combat::Fragments
