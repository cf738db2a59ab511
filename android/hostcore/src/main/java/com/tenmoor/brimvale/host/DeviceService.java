package com.tenmoor.brimvale.host;

/** What the device and its platform give. */
public interface DeviceService {
    /** The platform code the game asks for (1 allows ten sign-in retries). */
    int platform();

    String appName();

    /** The platform's identifier of this installation; null or "" when it has none. */
    String deviceId();

    void openReview();

    void openEmail();

    void openInstall(String packageId, String appId);

    void scheduleNotifications();

    /** The client check the game asks for at every start. */
    void checkClient();
}
