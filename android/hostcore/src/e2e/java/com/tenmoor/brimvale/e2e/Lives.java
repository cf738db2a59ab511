package com.tenmoor.brimvale.e2e;

import com.tenmoor.brimvale.GameLibrary;
import com.tenmoor.brimvale.host.Envelope;
import com.tenmoor.brimvale.host.PurchaseBook;
import java.io.File;
import java.util.List;

/** The game lives the cases are made of, each in a process of its own; values go out as "value K V". */
final class Lives {
    static final String PRODUCT = "com.tenmoor.brimvale.cp001";
    static final long PRODUCT_CHIPS = 33000;
    // The store opens on the coins tab with the largest pack selected.
    static final String STORE_PRODUCT = "com.tenmoor.brimvale.cp006";
    static final long STORE_PRODUCT_CHIPS = 4000000;
    // Layout points from the bottom: the title bar's coins button, the store's buy button.
    private static final float[] TITLE_BUY_COINS = {608, 1280 - 38.5f};
    private static final float[] STORE_BUY = {960, 1280 - 1000};
    static final long NEW_PLAYER_CHIPS = 10000;
    // The lobby's video button, in layout points from the bottom (1080 below the top).
    private static final float[] VIDEO_BUTTON = {1800, 200};

    private final Checks checks;
    private final File folder;
    private final String assets;

    Lives(Checks checks, File folder, String assets) {
        this.checks = checks;
        this.folder = folder;
        this.assets = assets;
    }

    void run(String life, String[] args) throws Exception {
        switch (life) {
            case "fresh": fresh(); break;
            case "buy": buy(false); break;
            case "buy-halt": buy(true); break;
            case "restart": restart(Long.parseLong(args[0])); break;
            case "redeliver": redeliver(args[0], Long.parseLong(args[1])); break;
            case "cloud": cloud(Long.parseLong(args[0])); break;
            case "video": video(); break;
            default: throw new IllegalArgumentException("no life " + life);
        }
    }

    private GameLife begin(String orderPrefix) throws InterruptedException {
        GameLife game = new GameLife(folder, orderPrefix);
        game.start(assets);
        checks.check(game.awaitLobby(), "the game reached the lobby", game.fromGame().size() + " messages");
        checks.check(awaitAnySave(game), "the game saved its record", game.chips());
        return game;
    }

    private static boolean awaitAnySave(GameLife game) throws InterruptedException {
        return game.awaitFromGame(e -> e.method.equals("saveGameData")) != null;
    }

    private void end(GameLife game) throws InterruptedException {
        checks.check(game.stop() == 0, "the game ended as asked", "");
    }

    private void fresh() throws Exception {
        GameLife game = begin("fresh-");
        List<Envelope> sent = game.fromGame();
        int uuid = indexOf(sent, "getUUID");
        int signIn = indexOf(sent, "isSignIn");
        int read = indexOf(sent, "readGameData");
        int lobby = indexOf(sent, "getAppName");
        checks.check(uuid >= 0 && uuid < signIn && signIn < read && read < lobby,
                "device id, sign-in and cloud read asked in that order before the lobby", uuid + " " + signIn + " " + read + " " + lobby);
        Envelope id = game.awaitToGame(e -> e.method.equals("getUUID"));
        checks.check(id != null && !GameLife.param(id, "uuid").isEmpty(), "the host answered a device id", id == null ? null : id.params);
        Envelope status = game.awaitToGame(e -> e.method.equals("isSignIn"));
        checks.check(status != null && status.object().optInt("status", -1) == 0, "the host answered signed in", status == null ? null : status.params);
        Envelope record = game.awaitToGame(e -> e.method.equals("readGameData"));
        checks.check(record != null && record.object().length() == 0, "a fresh cloud answered an empty record", record == null ? null : record.params);
        checks.check(game.awaitChips(NEW_PLAYER_CHIPS), "a new player's record was saved", game.chips());
        end(game);
    }

    private void buy(boolean halt) throws Exception {
        GameLife game = begin("first-");
        long before = game.chips();
        System.out.println("value chips-before " + before);
        if (halt) game.haltOn("consumePurchase");
        // The killed run's order is one the store approved later; the other one the player bought.
        String orderId = halt ? game.store.approveOutside(PRODUCT) : buyInStore(game);
        long credit = halt ? PRODUCT_CHIPS : STORE_PRODUCT_CHIPS;
        System.out.println("value order " + orderId);
        System.out.flush();
        checks.check(game.awaitToGame(e -> e.method.equals("buy") && orderId.equals(GameLife.param(e, "orderId"))) != null,
                "the host delivered the approved order", game.toGame().size());
        checks.check(game.awaitChips(before + credit), "the purchase was credited", game.chips());
        checks.check(game.awaitFromGame(e -> e.method.equals("consumePurchase") && orderId.equals(GameLife.param(e, "orderId"))) != null,
                "the game acknowledged the order", "");
        game.host.awaitIdle(5000);
        checks.check(game.store.acknowledged().contains(orderId), "the store was told", game.store.acknowledged());
        checks.check(openOrders().isEmpty(), "the book holds no open order", openOrders().size());
        System.out.println("value chips-after " + game.chips());
        end(game);
    }

    /** The player's purchase: the store dialog's buy, approved in the local store; its order id. */
    private String buyInStore(GameLife game) throws InterruptedException {
        Thread.sleep(1500); // the lobby's entrance ends before its buttons take taps
        GameLibrary.tap(TITLE_BUY_COINS[0], TITLE_BUY_COINS[1]);
        Thread.sleep(1000); // the store dialog opens
        GameLibrary.tap(STORE_BUY[0], STORE_BUY[1]);
        Envelope ask = game.awaitFromGame(e -> e.method.equals("buy"));
        checks.check(ask != null && STORE_PRODUCT.equals(GameLife.param(ask, "sku")), "the store dialog asked for its pack",
                ask == null ? null : ask.params);
        long end = System.currentTimeMillis() + GameLife.WAIT_MS;
        while (game.store.waitingCount() == 0 && System.currentTimeMillis() < end) Thread.sleep(20);
        checks.check(count(game.toGame(), "buy") == 0, "nothing was delivered before the store approved", "");
        String orderId = game.store.approve();
        checks.check(orderId != null, "the local store approved the purchase", "");
        return orderId;
    }

    private void restart(long chips) throws Exception {
        GameLife game = begin("second-");
        checks.check(game.awaitChips(chips), "the credited chips are there after the restart", game.chips());
        Thread.sleep(2000);
        checks.check(count(game.toGame(), "buy") == 0, "nothing was delivered again", count(game.toGame(), "buy"));
        checks.check(game.chips() == chips, "nothing was credited again", game.chips());
        end(game);
    }

    private void redeliver(String orderId, long chips) throws Exception {
        GameLife game = begin("second-");
        checks.check(game.awaitToGame(e -> e.method.equals("buy") && orderId.equals(GameLife.param(e, "orderId"))) != null,
                "the unacknowledged order was delivered again", game.toGame().size());
        checks.check(game.awaitFromGame(e -> e.method.equals("consumePurchase") && orderId.equals(GameLife.param(e, "orderId"))) != null,
                "the game acknowledged it this time", "");
        game.host.awaitIdle(5000);
        checks.check(openOrders().isEmpty(), "the book holds no open order", openOrders().size());
        Thread.sleep(1500);
        checks.check(game.chips() == chips, "it was credited once", game.chips());
        end(game);
    }

    private void cloud(long chips) throws Exception {
        GameLife game = begin("cloud-");
        checks.check(game.awaitChips(chips), "the cloud record replaced the local one", game.chips());
        end(game);
    }

    private void video() throws Exception {
        GameLife game = begin("video-");
        Thread.sleep(1500); // the lobby's entrance ends before its buttons take taps
        long before = game.chips();
        GameLibrary.tap(VIDEO_BUTTON[0], VIDEO_BUTTON[1]);
        checks.check(awaitOpenView(game), "a tap on the video button opened a video", game.fromGame().size());
        game.ads.cancel();
        checks.check(game.awaitFromGame(e -> e.method.equals("showTJVideo")) != null && awaitOpenView(game),
                "after the cancelled video the game tried the reward network's", "");
        game.ads.cancel();
        Thread.sleep(1500);
        checks.check(game.chips() == before && count(game.toGame(), "onTJReward") == 0, "cancelled views credited nothing",
                game.chips());
        GameLibrary.tap(VIDEO_BUTTON[0], VIDEO_BUTTON[1]);
        checks.check(awaitOpenView(game), "a second tap opened another video", "");
        game.ads.complete();
        checks.check(game.awaitChips(before + Long.parseLong(GameLife.VIDEO_REWARD)), "the completed video credited its coins",
                game.chips());
        Thread.sleep(1500);
        checks.check(game.chips() == before + Long.parseLong(GameLife.VIDEO_REWARD), "once", game.chips());
        end(game);
    }

    private static boolean awaitOpenView(GameLife game) throws InterruptedException {
        long end = System.currentTimeMillis() + GameLife.WAIT_MS;
        while (System.currentTimeMillis() < end) {
            if (game.ads.openCount() == 1) return true;
            Thread.sleep(20);
        }
        return false;
    }

    List<PurchaseBook.Order> openOrders() {
        return new PurchaseBook(new File(new File(folder, "host"), "purchases.json")).open();
    }

    private static int indexOf(List<Envelope> list, String method) {
        for (int i = 0; i < list.size(); i++) {
            if (list.get(i).method.equals(method)) return i;
        }
        return -1;
    }

    private static int count(List<Envelope> list, String method) {
        int n = 0;
        for (Envelope e : list) {
            if (e.method.equals(method)) n++;
        }
        return n;
    }
}
