#pragma once

namespace stage {

// A length of time given to the engine (an action, a transition, a schedule). NaN or below 0 would
// never end or write NaN positions for ever: it counts as 0 and is logged with what it was for.
float checkedDuration(float seconds, const char* what);

}  // namespace stage
