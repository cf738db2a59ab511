package com.tenmoor.brimvale.host;

import java.util.concurrent.atomic.AtomicBoolean;
import java.util.logging.Logger;

/**
 * The view rules: "showCBVideo" is answered {"status": 0} only once its video was watched to the end
 * (the game pays on that answer); the reward network's video and the offer wall answer {"status": 0}
 * when they open and credit "onTJReward" after a completed view. Each view ends once: a second report
 * of the same view is ignored.
 */
final class Rewards {
    private static final Logger LOG = Logger.getLogger("brimvale.host");
    static final String VIDEO = "showCBVideo";
    static final String REWARDED_VIDEO = "showTJVideo";
    static final String OFFER_WALL = "showTJWall";
    static final String MORE_APPS = "showCBMore";
    static final String REWARD = "onTJReward";

    private final AdService ads;
    private final HostThread thread;
    private final Outbox outbox;

    Rewards(AdService ads, HostThread thread, Outbox outbox) {
        this.ads = ads;
        this.thread = thread;
        this.outbox = outbox;
    }

    void video() {
        boolean shown = ads.showVideo(once(VIDEO, new AdService.ViewListener() {
            @Override
            public void onCompleted(String reward) {
                outbox.send(VIDEO, Replies.status(0));
            }

            @Override
            public void onCancelled() {
                outbox.send(VIDEO, Replies.status(1));
            }
        }));
        if (!shown) outbox.send(VIDEO, Replies.status(1));
    }

    void rewardedVideo() {
        boolean shown = ads.showRewardedVideo(once(REWARDED_VIDEO, crediting(REWARDED_VIDEO)));
        outbox.send(REWARDED_VIDEO, Replies.status(shown ? 0 : 1));
    }

    void offerWall() {
        boolean shown = ads.showOfferWall(once(OFFER_WALL, crediting(OFFER_WALL)));
        outbox.send(OFFER_WALL, Replies.status(shown ? 0 : 1));
    }

    void moreApps() {
        outbox.send(MORE_APPS, Replies.status(ads.showMoreApps() ? 0 : 1));
    }

    private AdService.ViewListener crediting(String what) {
        return new AdService.ViewListener() {
            @Override
            public void onCompleted(String reward) {
                long coins = DecimalText.parse(reward);
                if (coins <= 0) {
                    LOG.info(what + " completed without a reward (\"" + reward + "\"), nothing credited");
                    return;
                }
                outbox.send(REWARD, Replies.of("reward", Long.toString(coins)));
            }

            @Override
            public void onCancelled() {
                LOG.info(what + " cancelled, nothing credited");
            }
        };
    }

    // The network's callbacks come on its own threads, and some report a view twice.
    private ViewOnce once(String what, AdService.ViewListener inner) {
        return new ViewOnce(what, inner);
    }

    private final class ViewOnce implements AdService.ViewListener {
        private final String what;
        private final AdService.ViewListener inner;
        private final AtomicBoolean ended = new AtomicBoolean(false);

        ViewOnce(String what, AdService.ViewListener inner) {
            this.what = what;
            this.inner = inner;
        }

        @Override
        public void onCompleted(String reward) {
            if (end()) thread.post(() -> inner.onCompleted(reward));
        }

        @Override
        public void onCancelled() {
            if (end()) thread.post(inner::onCancelled);
        }

        private boolean end() {
            if (ended.compareAndSet(false, true)) return true;
            LOG.info(what + " reported its end again, ignored");
            return false;
        }
    }
}
