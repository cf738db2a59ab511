package com.tenmoor.brimvale.e2e;

/** Prints each check's outcome; a run with a "FAILED:" line fails. */
final class Checks {
    private int failures;

    void check(boolean ok, String what, Object actual) {
        if (ok) {
            System.out.println("ok: " + what);
        } else {
            failures++;
            System.out.println("FAILED: " + what + "; got: " + actual);
        }
        System.out.flush();
    }

    int failures() {
        return failures;
    }
}
