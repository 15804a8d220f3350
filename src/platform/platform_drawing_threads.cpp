// The default answer to how many threads draw a frame: one, the game's own.
// Weak, so that a rasteriser drawing on several threads can answer instead.
#include "platform/platform_internal.h"

namespace qvp {

__attribute__((weak)) int DrawingThreads() { return 1; }

}  // namespace qvp
