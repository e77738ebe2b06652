#pragma once
#include "framework/Helpers/Singleton.h"

namespace KorVane::Helpers {

// Base of the managers a scene must hold: Instance() only looks them up and may give null.
template <class T>
class SingletonOnlyManualCreationAllowed : public Singleton<T> {
public:
    static T* Instance() { return Singleton<T>::Find(); }
};

}  // namespace KorVane::Helpers
