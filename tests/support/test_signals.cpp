// The test binary ends at once when interrupted or terminated, killed by the
// signal as a shell expects of it (status 128 + the signal's number), so a
// stopped CI job stops. The headless platform leaves both signals alone
// itself; the tests that open a real window on SDL's dummy driver would
// otherwise let SDL turn them into a quit event, read as a click on the
// window's close button, and run on.
#include <cstdlib>

namespace {

const int kSignalsLeftAlone = ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);

}  // namespace
