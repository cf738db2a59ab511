package com.tenmoor.brimvale.host;

import java.util.List;

/** Game-service sign-in, leaderboards, the cloud save and the social network. Callbacks on any thread. */
public interface GameService {
    /** Signs in, silently or with the platform's dialog; true when signed in at the end. */
    void signIn(boolean interactive, Callback<Boolean> callback);

    void signOut();

    void showLeaderboards();

    void submitScore(String leaderboard, long score);

    /** The best number entries of the board. */
    void topScores(String leaderboard, int number, Callback<List<Score>> callback);

    /** The stored cloud record as JSON text; null or "" when there is none. */
    void readSnapshot(Callback<String> callback);

    void writeSnapshot(String record);

    boolean isSocialSignedIn();

    /** Invites friends with the app link; true when invited. */
    void socialInvite(String appLinkUrl, Callback<Boolean> callback);
}
