package com.tenmoor.brimvale.host;

import java.util.List;
import java.util.logging.Logger;
import org.json.JSONArray;
import org.json.JSONObject;

/** The two leaderboards, "lb001" (chips) and "lb002" (experience), while signed in. */
final class Leaderboards {
    private static final Logger LOG = Logger.getLogger("brimvale.host");
    static final String TOP = "topScores";
    private static final String[] BOARDS = {"lb001", "lb002"};

    private final GameService game;
    private final SignIn signIn;
    private final HostThread thread;
    private final Outbox outbox;

    Leaderboards(GameService game, SignIn signIn, HostThread thread, Outbox outbox) {
        this.game = game;
        this.signIn = signIn;
        this.thread = thread;
        this.outbox = outbox;
    }

    void show() {
        if (!signIn.signedIn()) {
            LOG.info("leaderboards need a sign-in first");
            return;
        }
        game.showLeaderboards();
    }

    void submit(JSONObject params) {
        String board = params.optString("leaderboard", "");
        long score = DecimalText.parse(params.optString("score", ""));
        if (!isBoard(board) || score < 0) {
            LOG.info("submitScore without a known leaderboard or a score, ignored");
            return;
        }
        if (signIn.signedIn()) game.submitScore(board, score);
    }

    /** Answered {"leaderboard", "scores": [...]}, with no entries when there are none to give. */
    void top(JSONObject params) {
        String board = params.optString("leaderboard", "lb002");
        int number = params.optInt("number", 1);
        if (!isBoard(board) || number <= 0 || !signIn.signedIn()) {
            answer(board, null);
            return;
        }
        game.topScores(board, number, new Callback<List<Score>>() {
            @Override
            public void onResult(List<Score> scores) {
                thread.post(() -> answer(board, scores));
            }

            @Override
            public void onError(String reason) {
                LOG.info("top scores unavailable: " + reason);
                thread.post(() -> answer(board, null));
            }
        });
    }

    private void answer(String board, List<Score> scores) {
        JSONArray list = new JSONArray();
        for (int i = 0; scores != null && i < scores.size(); i++) list.put(entry(scores.get(i)));
        outbox.send(TOP, Replies.with(Replies.of("leaderboard", board), "scores", list));
    }

    private static JSONObject entry(Score s) {
        JSONObject player = Replies.with(Replies.with(Replies.of("alias", s.alias), "avatarurl", s.avatarUrl), "playerid", s.playerId);
        return Replies.with(Replies.of("score", Long.toString(s.score)), "player", player);
    }

    private static boolean isBoard(String board) {
        for (String known : BOARDS) {
            if (known.equals(board)) return true;
        }
        return false;
    }
}
