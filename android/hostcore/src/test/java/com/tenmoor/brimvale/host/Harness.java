package com.tenmoor.brimvale.host;

import com.tenmoor.brimvale.host.offline.LocalAds;
import com.tenmoor.brimvale.host.offline.LocalDevice;
import com.tenmoor.brimvale.host.offline.LocalGameService;
import com.tenmoor.brimvale.host.offline.LocalTestStore;
import com.tenmoor.brimvale.host.offline.LogAnalytics;
import java.io.File;
import java.util.ArrayList;
import java.util.List;
import org.json.JSONException;
import org.json.JSONObject;

/** A host core over the offline services in a folder, recording what it sends to the game. */
final class Harness {
    final File folder;
    final LocalTestStore store;
    final AdService ads;
    final LocalGameService game;
    final HostCore host;
    private final List<Envelope> sent = new ArrayList<>();
    /** Runs at each delivery, before it is recorded; for looking at the disk at that moment. */
    volatile Runnable atDelivery;

    Harness(File folder) {
        this(folder, LocalAds.scripted("3000"), new HostCore.Waits());
    }

    Harness(File folder, AdService ads, HostCore.Waits waits) {
        this(folder, ads, new LocalGameService(new File(folder, "cloud.json"), "Tester"), waits);
    }

    Harness(File folder, AdService ads, LocalGameService game, HostCore.Waits waits) {
        this(folder, ads, (GameService) game, waits);
    }

    private Harness(File folder, AdService ads, GameService game, HostCore.Waits waits) {
        this.folder = folder;
        this.store = new LocalTestStore("t-");
        this.ads = ads;
        this.game = game instanceof LocalGameService ? (LocalGameService) game : null;
        Services services = new Services(store, ads, new LogAnalytics(), game, new LocalDevice("Brimvale"));
        host = new HostCore(services, new File(folder, "host"), this::record, waits);
    }

    /** A host over any game service. */
    static Harness withGameService(File folder, GameService game, HostCore.Waits waits) {
        return new Harness(folder, LocalAds.none(), game, waits);
    }

    Harness started() throws InterruptedException {
        host.start();
        settle();
        return this;
    }

    void send(String method, Object params) throws InterruptedException {
        host.receive(Envelope.write(method, params));
        settle();
    }

    void send(String method) throws InterruptedException {
        send(method, null);
    }

    /** Everything posted, and what that posted, has run. */
    void settle() throws InterruptedException {
        for (int i = 0; i < 4; i++) host.awaitIdle(5000);
    }

    synchronized List<Envelope> sent(String method) {
        List<Envelope> out = new ArrayList<>();
        for (Envelope e : sent) {
            if (e.method.equals(method)) out.add(e);
        }
        return out;
    }

    synchronized List<Envelope> all() {
        return new ArrayList<>(sent);
    }

    /** The one message of that name; fails when there is not exactly one. */
    JSONObject only(String method) {
        List<Envelope> list = sent(method);
        if (list.size() != 1) throw new AssertionError(list.size() + " messages " + method + ", one expected");
        return list.get(0).object();
    }

    synchronized void clear() {
        sent.clear();
    }

    void stop() {
        host.stop();
    }

    static JSONObject json(String text) {
        try {
            return new JSONObject(text);
        } catch (JSONException e) {
            throw new IllegalArgumentException(text, e);
        }
    }

    private void record(String envelope) {
        Runnable hook = atDelivery;
        if (hook != null) hook.run();
        synchronized (this) {
            sent.add(Envelope.parse(envelope));
        }
    }
}
