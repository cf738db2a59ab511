package com.tenmoor.brimvale.e2e;

import com.tenmoor.brimvale.AndroidNDKHelper;
import com.tenmoor.brimvale.GameLibrary;
import com.tenmoor.brimvale.host.Envelope;
import com.tenmoor.brimvale.host.HostCore;
import com.tenmoor.brimvale.host.Services;
import com.tenmoor.brimvale.host.offline.LocalAds;
import com.tenmoor.brimvale.host.offline.LocalDevice;
import com.tenmoor.brimvale.host.offline.LocalGameService;
import com.tenmoor.brimvale.host.offline.LocalTestStore;
import com.tenmoor.brimvale.host.offline.LogAnalytics;
import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Predicate;
import org.json.JSONObject;

/**
 * One start of the game in this process: the game library on its own thread, the Java host with the
 * offline services in front of it, and a record of every message both ways.
 */
final class GameLife {
    // Long for a loaded machine, short enough that a failing run ends inside the test's time-out and
    // removes its folder.
    static final long WAIT_MS = 20000;
    static final String VIDEO_REWARD = "3000";

    final File folder;
    final LocalTestStore store;
    final LocalAds ads = LocalAds.scripted(VIDEO_REWARD);
    final LocalGameService game;
    final HostCore host;
    private final List<Envelope> fromGame = new ArrayList<>();
    private final List<Envelope> toGame = new ArrayList<>();
    private volatile String haltOn; // a method whose arrival kills the process, as a phone's kill does

    GameLife(File folder, String orderPrefix) {
        this.folder = folder;
        store = new LocalTestStore(orderPrefix);
        game = new LocalGameService(new File(folder, "cloud.json"), "Tester");
        Services services = new Services(store, ads, new LogAnalytics(), game, new LocalDevice("Brimvale"));
        host = new HostCore(services, new File(folder, "host"), envelope -> {
            record(toGame, envelope);
            AndroidNDKHelper.CPPNativeCallHandler(envelope);
        });
    }

    /** Kills the process when the game sends method, before the host sees it. */
    void haltOn(String method) {
        haltOn = method;
    }

    void start(String assets) {
        System.loadLibrary(GameLibrary.NAME);
        AndroidNDKHelper.setHost(envelope -> {
            Envelope parsed = Envelope.parse(envelope);
            if (parsed != null && parsed.method.equals(haltOn)) {
                System.out.println("halting at " + parsed.method + " " + parsed.params);
                System.out.flush();
                Runtime.getRuntime().halt(137);
            }
            record(fromGame, envelope);
            host.receive(envelope);
        });
        host.start();
        if (!GameLibrary.start(assets, new File(folder, "game").getPath(), 960, 640, false))
            throw new IllegalStateException("the game did not start");
    }

    int stop() throws InterruptedException {
        int code = GameLibrary.stop();
        host.awaitIdle(5000);
        host.stop();
        return code;
    }

    /** The first message from the game that matches, waiting for it; null after the wait. */
    Envelope awaitFromGame(Predicate<Envelope> match) throws InterruptedException {
        return await(fromGame, match);
    }

    Envelope awaitToGame(Predicate<Envelope> match) throws InterruptedException {
        return await(toGame, match);
    }

    /** The game reached the lobby: it asks for the app's name there. */
    boolean awaitLobby() throws InterruptedException {
        return awaitFromGame(e -> e.method.equals("getAppName")) != null;
    }

    synchronized List<Envelope> fromGame() {
        return new ArrayList<>(fromGame);
    }

    synchronized List<Envelope> toGame() {
        return new ArrayList<>(toGame);
    }

    /** The chips of the latest cloud save the game sent; -1 before the first. */
    synchronized long chips() {
        for (int i = fromGame.size() - 1; i >= 0; i--) {
            Envelope e = fromGame.get(i);
            if (e.method.equals("saveGameData")) return Long.parseLong(e.object().optString("chips", "-1"));
        }
        return -1;
    }

    /** Waits until the latest cloud save shows chips; false after the wait. */
    boolean awaitChips(long chips) throws InterruptedException {
        long end = System.currentTimeMillis() + WAIT_MS;
        while (System.currentTimeMillis() < end) {
            if (chips() == chips) return true;
            Thread.sleep(50);
        }
        return false;
    }

    static String param(Envelope e, String key) {
        JSONObject params = e.object();
        return params.optString(key, "");
    }

    private synchronized void record(List<Envelope> list, String envelope) {
        Envelope parsed = Envelope.parse(envelope);
        if (parsed != null) list.add(parsed);
        notifyAll();
    }

    private synchronized Envelope await(List<Envelope> list, Predicate<Envelope> match) throws InterruptedException {
        long end = System.currentTimeMillis() + WAIT_MS;
        while (true) {
            for (Envelope e : list) {
                if (match.test(e)) return e;
            }
            long left = end - System.currentTimeMillis();
            if (left <= 0) return null;
            wait(left);
        }
    }
}
