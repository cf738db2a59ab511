#pragma once

namespace stage {

// How the desktop runtime runs the application.
struct RunOptions {
    bool headless = false;  // no window, no input devices, no audio device; frames as fast as they go
    bool offscreenRendering = false;  // headless only: draw every frame offscreen (for screenshots)
    int frameWidth = 960;             // pixels of the window (or the headless frame)
    int frameHeight = 640;
    unsigned frames = 0;  // stop after this many frames; 0: until the director ends
    double seconds = 0;  // stop after this long (frames of the animation interval when headless); 0: no limit
    bool drawEveryFrame = false;  // draw frames in which nothing changed too (to measure what skipping saves)
};

// Bits of the drawing surface, asked for before the window exists.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
};

}  // namespace stage
