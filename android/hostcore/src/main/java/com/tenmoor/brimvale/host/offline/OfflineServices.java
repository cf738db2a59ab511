package com.tenmoor.brimvale.host.offline;

import com.tenmoor.brimvale.host.Services;
import java.io.File;

/** Every service offline: what the tests use and what a build without platform services ships. */
public final class OfflineServices {
    private OfflineServices() {}

    public static Services create(File folder, String appName) {
        return new Services(new LocalTestStore("order-"), LocalAds.none(), new LogAnalytics(),
                new LocalGameService(new File(folder, "cloud.json"), "Player"), new LocalDevice(appName));
    }
}
