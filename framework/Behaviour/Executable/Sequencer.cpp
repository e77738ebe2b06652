/*
 * Registers the sequencing base type for reflection, with no fields.
 */
#include "framework/Behaviour/Executable/Sequencer.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(Sequencer) {}

}  // namespace KorVane::Behaviour
