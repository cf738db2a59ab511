package com.tenmoor.brimvale.host;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotEquals;

import com.tenmoor.brimvale.host.offline.LocalAds;
import com.tenmoor.brimvale.host.offline.LocalDevice;
import com.tenmoor.brimvale.host.offline.LocalGameService;
import com.tenmoor.brimvale.host.offline.LocalTestStore;
import com.tenmoor.brimvale.host.offline.LogAnalytics;
import java.io.File;
import java.util.ArrayList;
import java.util.List;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class DeviceIdTest {
    @Rule public TemporaryFolder temp = new TemporaryFolder();

    /** A device whose platform id changes from one start to the next. */
    private static DeviceService device(String id) {
        LocalDevice local = new LocalDevice("Brimvale");
        return new DeviceService() {
            @Override
            public int platform() {
                return local.platform();
            }

            @Override
            public String appName() {
                return local.appName();
            }

            @Override
            public String deviceId() {
                return id;
            }

            @Override
            public void openReview() {}

            @Override
            public void openEmail() {}

            @Override
            public void openInstall(String packageId, String appId) {}

            @Override
            public void scheduleNotifications() {}

            @Override
            public void checkClient() {}
        };
    }

    private String idAt(File folder, String platformId) throws Exception {
        List<String> sent = new ArrayList<>();
        Services services = new Services(new LocalTestStore("d-"), LocalAds.none(), new LogAnalytics(),
                new LocalGameService(new File(folder, "cloud.json"), "T"), device(platformId));
        HostCore host = new HostCore(services, folder, sent::add);
        try {
            host.receive(Envelope.write("getUUID", null));
            host.awaitIdle(5000);
        } finally {
            host.stop();
        }
        return Envelope.parse(sent.get(0)).object().getString("uuid");
    }

    @Test
    public void theIdAnsweredAtTheFirstStartIsAnsweredAtEveryLaterOne() throws Exception {
        // platform ids at three starts: none, then one; one, then another
        String[][] cases = {{null, null, "android-1"}, {"android-1", "android-2", null}};
        for (String[] starts : cases) {
            File folder = temp.newFolder();
            String first = idAt(folder, starts[0]);
            for (int i = 1; i < starts.length; i++) assertEquals(first, idAt(folder, starts[i]));
            if (starts[0] != null) assertEquals(starts[0], first);
        }
        assertNotEquals("two installations differ", idAt(temp.newFolder(), null), idAt(temp.newFolder(), null));
    }
}
