package com.tenmoor.brimvale.host.offline;

import com.tenmoor.brimvale.host.DeviceService;
import java.util.logging.Logger;

/** A device without platform services: platform code 1, no id of its own, links logged. */
public final class LocalDevice implements DeviceService {
    private static final Logger LOG = Logger.getLogger("brimvale.host");
    private final String appName;

    public LocalDevice(String appName) {
        this.appName = appName;
    }

    @Override
    public int platform() {
        return 1;
    }

    @Override
    public String appName() {
        return appName;
    }

    @Override
    public String deviceId() {
        return null;
    }

    @Override
    public void openReview() {
        LOG.info("local device: review page");
    }

    @Override
    public void openEmail() {
        LOG.info("local device: mail composer");
    }

    @Override
    public void openInstall(String packageId, String appId) {
        LOG.info("local device: install " + packageId + " " + appId);
    }

    @Override
    public void scheduleNotifications() {
        LOG.info("local device: reminders scheduled");
    }

    @Override
    public void checkClient() {
        LOG.info("local device: client check done");
    }
}
