package com.tenmoor.brimvale.host;

import java.util.logging.Logger;

/**
 * The game-service sign-in as the game expects it: "isSignIn" is answered with {"status": 0} when
 * signed in, else after one more silent attempt (each of the game's retries is one), at the latest
 * after a wait; every change of state is pushed as "isSignIn" on its own.
 */
final class SignIn {
    private static final Logger LOG = Logger.getLogger("brimvale.host");
    static final String IS_SIGN_IN = "isSignIn";

    private final GameService game;
    private final HostThread thread;
    private final Outbox outbox;
    private final long attemptWaitMs; // the longest an "isSignIn" waits for the attempt it started
    private boolean signedIn;
    private int attempt; // the number of the latest attempt
    private boolean attempting;
    private boolean asked; // an "isSignIn" waits for the attempt

    SignIn(GameService game, HostThread thread, Outbox outbox, long attemptWaitMs) {
        this.game = game;
        this.thread = thread;
        this.outbox = outbox;
        this.attemptWaitMs = attemptWaitMs;
    }

    boolean signedIn() {
        return signedIn;
    }

    /** The silent sign-in at start. */
    void start() {
        attemptSignIn(false);
    }

    void isSignIn() {
        if (signedIn) {
            answer();
            return;
        }
        asked = true;
        if (!attempting) attemptSignIn(false);
        final int waitingFor = attempt;
        thread.postAfter(attemptWaitMs, () -> {
            if (!asked || attempt != waitingFor) return;
            LOG.info("sign-in attempt " + waitingFor + " still running, answered not signed in");
            answer();
        });
    }

    void signIn() {
        if (signedIn) {
            answer();
            return;
        }
        attemptSignIn(true);
    }

    void signOut() {
        game.signOut();
        if (!signedIn) return;
        signedIn = false;
        answer();
    }

    private void attemptSignIn(boolean interactive) {
        attempting = true;
        final int number = ++attempt;
        game.signIn(interactive, new Callback<Boolean>() {
            @Override
            public void onResult(Boolean value) {
                thread.post(() -> finished(number, Boolean.TRUE.equals(value)));
            }

            @Override
            public void onError(String reason) {
                LOG.info("sign-in attempt " + number + " failed: " + reason);
                thread.post(() -> finished(number, false));
            }
        });
    }

    private void finished(int number, boolean success) {
        if (number != attempt) return; // a later attempt superseded it
        attempting = false;
        boolean changed = success != signedIn;
        signedIn = success;
        if (changed || asked) answer();
    }

    private void answer() {
        asked = false;
        outbox.send(IS_SIGN_IN, Replies.status(signedIn ? 0 : 1));
    }
}
