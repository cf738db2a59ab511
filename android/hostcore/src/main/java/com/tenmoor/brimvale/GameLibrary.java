package com.tenmoor.brimvale;

/**
 * The game library's native entry: the game runs on a thread of its own, started and stopped here.
 * Load the library (System.loadLibrary) and install the host (AndroidNDKHelper.setHost) first.
 */
public final class GameLibrary {
    /** The library's name for System.loadLibrary. */
    public static final String NAME = "brimvalegame";

    private GameLibrary() {}

    /**
     * Starts the game on its own thread with assets from assetsDir and its files in writableDir;
     * headless, or drawing offscreen frames of width x height. False when a game already runs or the
     * folders are unusable.
     */
    public static native boolean start(String assetsDir, String writableDir, int width, int height, boolean offscreen);

    /** Asks the running game to end and waits for its thread; the run's exit code (0: it ran). */
    public static native int stop();

    /** A tap at (x, y) of the 1920 x 1280 layout area, origin bottom left, delivered on the game's thread. */
    public static native void tap(float x, float y);
}
