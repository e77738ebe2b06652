#pragma once
#include "framework/Menus/BasicMenuBase.h"
#include "framework/Menus/MenuOf.h"

namespace KorVane::Menus {

// Base of every screen: the standard look with T's typed openers (T::Open, T::Prepare).
template <class T>
class BasicMenu : public MenuOf<T, BasicMenuBase> {};

}  // namespace KorVane::Menus
