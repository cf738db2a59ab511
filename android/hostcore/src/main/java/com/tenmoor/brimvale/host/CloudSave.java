package com.tenmoor.brimvale.host;

import java.util.logging.Logger;
import org.json.JSONException;
import org.json.JSONObject;

/**
 * "readGameData" answers the stored record, or an empty one when there is none, the player is not
 * signed in, the service fails or does not answer in time: the game then keeps its local record.
 * "saveGameData" stores the record while signed in.
 */
final class CloudSave {
    private static final Logger LOG = Logger.getLogger("brimvale.host");
    static final String READ = "readGameData";
    static final String SAVE = "saveGameData";

    private final GameService game;
    private final SignIn signIn;
    private final HostThread thread;
    private final Outbox outbox;
    private final long readWaitMs;
    private int reads;

    CloudSave(GameService game, SignIn signIn, HostThread thread, Outbox outbox, long readWaitMs) {
        this.readWaitMs = readWaitMs;
        this.game = game;
        this.signIn = signIn;
        this.thread = thread;
        this.outbox = outbox;
    }

    void read() {
        if (!signIn.signedIn()) {
            LOG.info("readGameData while not signed in, answered empty");
            outbox.send(READ, new JSONObject());
            return;
        }
        final int number = ++reads;
        final boolean[] answered = {false};
        game.readSnapshot(new Callback<String>() {
            @Override
            public void onResult(String record) {
                thread.post(() -> answer(answered, number, record));
            }

            @Override
            public void onError(String reason) {
                LOG.info("cloud read failed: " + reason);
                thread.post(() -> answer(answered, number, null));
            }
        });
        thread.postAfter(readWaitMs, () -> {
            if (answered[0]) return;
            LOG.info("cloud read timed out, answered empty");
            answer(answered, number, null);
        });
    }

    /** record is empty when the game sent none (parameters that are not an object read as empty). */
    void save(JSONObject record) {
        if (record.length() == 0) {
            LOG.info("saveGameData without a record, nothing saved");
            return;
        }
        if (!signIn.signedIn()) {
            LOG.fine("saveGameData while not signed in, not saved");
            return;
        }
        game.writeSnapshot(record.toString());
    }

    // Runs on the host's thread only, so the flag needs no lock.
    private void answer(boolean[] answered, int number, String record) {
        if (answered[0]) {
            LOG.info("cloud read " + number + " answered late, ignored");
            return;
        }
        answered[0] = true;
        outbox.send(READ, parse(record));
    }

    private static JSONObject parse(String record) {
        if (record == null || record.isEmpty()) return new JSONObject();
        try {
            return new JSONObject(record);
        } catch (JSONException e) {
            LOG.info("cloud record unreadable, answered empty");
            return new JSONObject();
        }
    }
}
