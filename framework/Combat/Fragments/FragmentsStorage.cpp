#include "framework/Combat/Fragments/FragmentsStorage.h"

namespace KorVane::Combat::Fragments {

BRAKMOR_REFLECT(FragmentsStorage) {}

}  // namespace KorVane::Combat::Fragments
