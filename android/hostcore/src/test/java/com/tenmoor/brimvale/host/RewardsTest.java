package com.tenmoor.brimvale.host;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import com.tenmoor.brimvale.host.offline.LocalAds;
import java.util.ArrayList;
import java.util.List;
import org.junit.After;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class RewardsTest {
    @Rule public TemporaryFolder temp = new TemporaryFolder();
    private Harness h;

    /** An ad network that reports whatever the test makes it report, as often as it is told. */
    static final class ReportingAds implements AdService {
        final List<ViewListener> views = new ArrayList<>();

        @Override
        public void showInterstitial(String location) {}

        @Override
        public synchronized boolean showVideo(ViewListener listener) {
            return views.add(listener);
        }

        @Override
        public synchronized boolean showRewardedVideo(ViewListener listener) {
            return views.add(listener);
        }

        @Override
        public synchronized boolean showOfferWall(ViewListener listener) {
            return views.add(listener);
        }

        @Override
        public boolean showMoreApps() {
            return false;
        }

        synchronized ViewListener last() {
            return views.get(views.size() - 1);
        }
    }

    @After
    public void stop() {
        if (h != null) h.stop();
    }

    private ReportingAds start() throws Exception {
        ReportingAds ads = new ReportingAds();
        h = new Harness(temp.getRoot(), ads, new HostCore.Waits()).started();
        return ads;
    }

    @Test
    public void theVideoIsAnsweredOnlyWhenItEndsAndOncePerView() throws Exception {
        ReportingAds ads = start();
        h.send("showCBVideo");
        assertEquals("nothing while it plays", 0, h.sent("showCBVideo").size());
        ads.last().onCompleted("");
        ads.last().onCompleted("");
        ads.last().onCancelled();
        h.settle();
        assertEquals(0, h.only("showCBVideo").getInt("status"));
        h.clear();
        h.send("showCBVideo");
        ads.last().onCancelled();
        ads.last().onCompleted("");
        h.settle();
        assertEquals("a cancelled view pays nothing", 1, h.only("showCBVideo").getInt("status"));
    }

    @Test
    public void theRewardNetworkCreditsAfterACompletedViewOnce() throws Exception {
        for (String method : new String[] {"showTJVideo", "showTJWall"}) {
            ReportingAds ads = start();
            h.send(method);
            assertEquals(method + " opened", 0, h.only(method).getInt("status"));
            assertEquals(0, h.sent("onTJReward").size());
            ads.last().onCompleted("3000");
            ads.last().onCompleted("3000");
            h.settle();
            assertEquals(method, "3000", h.only("onTJReward").getString("reward"));
            h.stop();
        }
    }

    @Test
    public void aCancelledOrRewardlessViewCreditsNothing() throws Exception {
        String[] rewards = {null, "", "0", "-5", "12abc", "99999999999999999999"};
        ReportingAds ads = start();
        h.send("showTJVideo");
        ads.last().onCancelled();
        for (String reward : rewards) {
            h.send("showTJVideo");
            ads.last().onCompleted(reward);
        }
        h.settle();
        assertEquals(0, h.sent("onTJReward").size());
    }

    @Test
    public void withNothingToShowEveryViewIsAnsweredNonZero() throws Exception {
        h = new Harness(temp.getRoot(), LocalAds.none(), new HostCore.Waits()).started();
        for (String method : new String[] {"showCBVideo", "showTJVideo", "showTJWall", "showCBMore"}) {
            h.send(method);
            assertTrue(method, h.only(method).getInt("status") != 0);
        }
        assertEquals(0, h.sent("onTJReward").size());
    }
}
