package com.tenmoor.brimvale.host.offline;

import com.tenmoor.brimvale.host.Callback;
import com.tenmoor.brimvale.host.GameService;
import com.tenmoor.brimvale.host.Score;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.logging.Logger;

/**
 * Game services on the device only: sign-in succeeds (after as many failures as it is told), the
 * cloud record is a file, leaderboards hold this player alone. Its cloud can be told to fail or to
 * never answer.
 */
public final class LocalGameService implements GameService {
    private static final Logger LOG = Logger.getLogger("brimvale.host");

    /** How the cloud answers a read. */
    public enum Cloud { ANSWERS, FAILS, SILENT }

    private final File snapshot;
    private final String alias;
    private final Map<String, Long> best = new ConcurrentHashMap<>();
    private volatile int failuresLeft;
    private volatile Cloud cloud = Cloud.ANSWERS;
    private volatile int attempts;

    public LocalGameService(File snapshot, String alias) {
        this.snapshot = snapshot;
        this.alias = alias;
    }

    /** The next n sign-in attempts fail. */
    public void failSignIns(int n) {
        failuresLeft = n;
    }

    public void setCloud(Cloud mode) {
        cloud = mode;
    }

    public int signInAttempts() {
        return attempts;
    }

    @Override
    public void signIn(boolean interactive, Callback<Boolean> callback) {
        attempts++;
        if (failuresLeft > 0) {
            failuresLeft--;
            callback.onError("local sign-in refused");
            return;
        }
        callback.onResult(true);
    }

    @Override
    public void signOut() {
        LOG.info("local game service: signed out");
    }

    @Override
    public void showLeaderboards() {
        LOG.info("local game service: leaderboards " + best);
    }

    @Override
    public void submitScore(String leaderboard, long score) {
        best.merge(leaderboard, score, Math::max);
    }

    @Override
    public void topScores(String leaderboard, int number, Callback<List<Score>> callback) {
        List<Score> scores = new ArrayList<>();
        scores.add(new Score(best.getOrDefault(leaderboard, 0L), alias, "", "local-" + alias));
        callback.onResult(scores);
    }

    @Override
    public void readSnapshot(Callback<String> callback) {
        switch (cloud) {
            case FAILS:
                callback.onError("local cloud unavailable");
                return;
            case SILENT:
                return;
            default:
                break;
        }
        try {
            callback.onResult(snapshot.exists() ? new String(Files.readAllBytes(snapshot.toPath()), StandardCharsets.UTF_8) : null);
        } catch (IOException e) {
            callback.onError(e.getMessage());
        }
    }

    @Override
    public void writeSnapshot(String record) {
        try {
            Files.write(snapshot.toPath(), record.getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            LOG.warning("local cloud record not written: " + e.getMessage());
        }
    }

    @Override
    public boolean isSocialSignedIn() {
        return false;
    }

    @Override
    public void socialInvite(String appLinkUrl, Callback<Boolean> callback) {
        callback.onResult(false);
    }
}
