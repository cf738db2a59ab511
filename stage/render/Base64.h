#pragma once

// Moved to stage/formats; this forward keeps code written before the move compiling until it is updated.
#include "stage/formats/Base64.h"
