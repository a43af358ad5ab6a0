// Compiled as a game, a game's test or the framework would be, this must fail: SDL lies behind
// the platform, out of their reach.
#include <SDL.h>
