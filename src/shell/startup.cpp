// Placeholder until the start-up sequence lands.
#include "shell/startup.h"

int StartUp() { return 0; }
