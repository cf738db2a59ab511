package com.tenmoor.brimvale.host;

import java.io.File;
import java.io.IOException;
import java.util.UUID;
import java.util.logging.Logger;

/** The device id answered to "getUUID": decided at the first start and kept, so it never changes. */
final class DeviceIdentity {
    private static final Logger LOG = Logger.getLogger("brimvale.host");
    private final DurableFile file;
    private final DeviceService device;
    private String id;

    DeviceIdentity(File path, DeviceService device) {
        this.file = new DurableFile(path);
        this.device = device;
    }

    String id() {
        if (id != null) return id;
        try {
            String stored = file.read();
            if (stored != null && !stored.trim().isEmpty()) return id = stored.trim();
        } catch (IOException e) {
            LOG.warning("device id unreadable: " + e.getMessage());
        }
        String fresh = device.deviceId();
        if (fresh == null || fresh.isEmpty()) fresh = UUID.randomUUID().toString();
        try {
            file.write(fresh);
        } catch (IOException e) {
            LOG.warning("device id not kept: " + e.getMessage());
        }
        return id = fresh;
    }
}
