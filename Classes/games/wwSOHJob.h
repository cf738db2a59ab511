#pragma once

// One job of the spin-over timeline.
struct wwSOHJob {
    int priority = 0;       // lower runs earlier
    float duration = 0.0f;  // seconds reserved before the next job's event
    int code = 0;           // the SOHEvent::EventCode to post
};
