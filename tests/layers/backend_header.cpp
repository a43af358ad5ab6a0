// Compiled as a game or the framework would be, this must fail: the backend seam belongs to the
// platform and the tests that drive a backend.
#include "backend.h"
