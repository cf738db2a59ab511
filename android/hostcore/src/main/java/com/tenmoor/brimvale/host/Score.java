package com.tenmoor.brimvale.host;

/** One leaderboard entry. */
public final class Score {
    public final long score;
    public final String alias;
    public final String avatarUrl;
    public final String playerId;

    public Score(long score, String alias, String avatarUrl, String playerId) {
        this.score = score;
        this.alias = alias;
        this.avatarUrl = avatarUrl;
        this.playerId = playerId;
    }
}
