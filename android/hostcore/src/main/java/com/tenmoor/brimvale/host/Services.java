package com.tenmoor.brimvale.host;

/** The platform behind the host, one service each. */
public final class Services {
    public final StoreService store;
    public final AdService ads;
    public final AnalyticsService analytics;
    public final GameService game;
    public final DeviceService device;

    public Services(StoreService store, AdService ads, AnalyticsService analytics, GameService game,
            DeviceService device) {
        this.store = store;
        this.ads = ads;
        this.analytics = analytics;
        this.game = game;
        this.device = device;
    }
}
