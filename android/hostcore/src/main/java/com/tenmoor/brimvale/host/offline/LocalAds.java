package com.tenmoor.brimvale.host.offline;

import com.tenmoor.brimvale.host.AdService;
import java.util.ArrayList;
import java.util.List;
import java.util.logging.Logger;

/**
 * Advertisements without a network: with none available (the shipped offline form) nothing is ever
 * shown; with some, every view waits until complete or cancel ends it.
 */
public final class LocalAds implements AdService {
    private static final Logger LOG = Logger.getLogger("brimvale.host");
    private final boolean available;
    private final List<ViewListener> views = new ArrayList<>();
    private final String reward;

    public static LocalAds none() {
        return new LocalAds(false, "");
    }

    /** Views that the caller ends; a completed rewarded one grants reward coins. */
    public static LocalAds scripted(String reward) {
        return new LocalAds(true, reward);
    }

    private LocalAds(boolean available, String reward) {
        this.available = available;
        this.reward = reward;
    }

    @Override
    public void showInterstitial(String location) {
        LOG.info("local ads: no interstitial at \"" + location + "\"");
    }

    @Override
    public boolean showVideo(ViewListener listener) {
        return open(listener);
    }

    @Override
    public boolean showRewardedVideo(ViewListener listener) {
        return open(listener);
    }

    @Override
    public boolean showOfferWall(ViewListener listener) {
        return open(listener);
    }

    @Override
    public boolean showMoreApps() {
        return false;
    }

    /** Ends the oldest open view watched to the end; false when none is open. */
    public boolean complete() {
        ViewListener view = take();
        if (view == null) return false;
        view.onCompleted(reward);
        return true;
    }

    /** Ends the oldest open view early; false when none is open. */
    public boolean cancel() {
        ViewListener view = take();
        if (view == null) return false;
        view.onCancelled();
        return true;
    }

    public synchronized int openCount() {
        return views.size();
    }

    private synchronized boolean open(ViewListener listener) {
        if (!available) return false;
        views.add(listener);
        return true;
    }

    private synchronized ViewListener take() {
        return views.isEmpty() ? null : views.remove(0);
    }
}
