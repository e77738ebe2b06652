#include "engine/audio/AudioListener.h"

namespace Engine {

BRAKMOR_REFLECT(AudioListener) {}

}  // namespace Engine
