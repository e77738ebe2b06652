/*
 * Gives Probe's members the names used to reach them by reflection.
 */
#include "Recorder.h"

namespace CoreTest {
BRAKMOR_REFLECT(Probe) {
    type.Field("Label", &Probe::Label);
    type.Field("Hits", &Probe::Hits);
    type.Method("Hit", &Probe::Hit);
}
}  // namespace CoreTest
