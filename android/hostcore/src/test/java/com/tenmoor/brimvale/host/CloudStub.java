package com.tenmoor.brimvale.host;

import java.util.ArrayList;
import java.util.List;

/** A game service that signs in at once and keeps cloud reads waiting until the test answers them. */
class CloudStub implements GameService {
    final List<Callback<String>> reads = new ArrayList<>();
    final List<String> writes = new ArrayList<>();

    @Override
    public synchronized void signIn(boolean interactive, Callback<Boolean> callback) {
        callback.onResult(true);
    }

    @Override
    public void signOut() {}

    @Override
    public void showLeaderboards() {}

    @Override
    public void submitScore(String leaderboard, long score) {}

    @Override
    public void topScores(String leaderboard, int number, Callback<List<Score>> callback) {
        callback.onResult(new ArrayList<>());
    }

    @Override
    public synchronized void readSnapshot(Callback<String> callback) {
        reads.add(callback);
    }

    @Override
    public synchronized void writeSnapshot(String record) {
        writes.add(record);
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
