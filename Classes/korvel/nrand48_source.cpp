#include "nrand48_source.h"

// The generator is written inline in its header, so that the fast paths can draw without a call.
