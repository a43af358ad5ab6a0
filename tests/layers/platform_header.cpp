// Compiled as a game would be, this must build: the platform's header is the one way to the
// machine, so a failure of the other probes means what they say.
#include "platform.h"

int probe_mode_width() { return DisplayMode{}.width; }
