package com.tenmoor.brimvale.host;

import java.io.File;
import java.util.logging.Logger;
import org.json.JSONObject;

/**
 * The Java host: answers every message of the game's catalogue on a thread of its own, with the
 * platform behind the services and the host's own rules (purchases, rewards, sign-in, cloud save,
 * device id) here. Its files live in one folder.
 */
public final class HostCore implements MessageReceiver {
    private static final Logger LOG = Logger.getLogger("brimvale.host");

    private final Services services;
    private final NativeSink sink;
    private final HostThread thread = new HostThread();
    private final Outbox outbox = this::send;
    private final Purchases purchases;
    private final Rewards rewards;
    private final SignIn signIn;
    private final CloudSave cloud;
    private final DeviceIdentity identity;
    private final Leaderboards leaderboards;
    private final Catalogue catalogue;
    private boolean gameSeen;

    /** How long the host waits for a service before it answers without it. */
    public static final class Waits {
        /** For the sign-in attempt an "isSignIn" started. */
        public long signInMs = 5000;
        /** For the cloud record; well inside the game's own start-up wait. */
        public long cloudReadMs = 8000;
    }

    public HostCore(Services services, File folder, NativeSink sink) {
        this(services, folder, sink, new Waits());
    }

    public HostCore(Services services, File folder, NativeSink sink, Waits waits) {
        this.services = services;
        this.sink = sink;
        purchases = new Purchases(new PurchaseBook(new File(folder, "purchases.json")), services.store, thread, outbox);
        rewards = new Rewards(services.ads, thread, outbox);
        signIn = new SignIn(services.game, thread, outbox, waits.signInMs);
        cloud = new CloudSave(services.game, signIn, thread, outbox, waits.cloudReadMs);
        leaderboards = new Leaderboards(services.game, signIn, thread, outbox);
        identity = new DeviceIdentity(new File(folder, "device-id"), services.device);
        catalogue = buildCatalogue();
    }

    /** Connects the store and starts the silent sign-in; call once, before the game starts. */
    public void start() {
        services.store.setPurchaseListener(purchases);
        thread.post(signIn::start);
    }

    /** One envelope from the game, on any thread; handled in order on the host's thread. */
    @Override
    public void receive(String envelopeText) {
        thread.post(() -> handle(envelopeText));
    }

    /** True once everything received or reported before the call has been handled. */
    public boolean awaitIdle(long millis) throws InterruptedException {
        return thread.awaitIdle(millis);
    }

    public void stop() {
        thread.stop();
    }

    public Catalogue catalogue() {
        return catalogue;
    }

    private void handle(String envelopeText) {
        Envelope envelope = Envelope.parse(envelopeText);
        if (envelope == null) {
            LOG.warning("host: unreadable message ignored");
            return;
        }
        // The game's first message says its data centre is up: what it has not consumed reaches it now.
        if (!gameSeen) {
            gameSeen = true;
            purchases.gameReady();
        }
        Catalogue.Entry entry = catalogue.find(envelope.method);
        if (entry == null) {
            LOG.warning("host: unknown method \"" + envelope.method + "\", ignored");
            return;
        }
        entry.handler.handle(envelope.object());
    }

    private void send(String method, Object params) {
        sink.deliver(Envelope.write(method, params));
    }

    private Catalogue buildCatalogue() {
        DeviceService device = services.device;
        GameService game = services.game;
        Catalogue table = new Catalogue()
                .unanswered("check_cs", "the client check has no answer", p -> device.checkClient())
                .answered("getPlatform", "{\"platform\": int}", p -> send("getPlatform", Replies.of("platform", device.platform())))
                .answered("getUUID", "{\"uuid\": string}", p -> send("getUUID", Replies.of("uuid", identity.id())))
                .answered("getAppName", "{\"appname\": string}", p -> send("getAppName", Replies.of("appname", device.appName())))
                .answered(SignIn.IS_SIGN_IN, "{\"status\": int}, 0 = signed in", p -> signIn.isSignIn())
                .answered("fbIsSignIn", "{\"status\": int}, 0 = signed in",
                        p -> send("fbIsSignIn", Replies.status(game.isSocialSignedIn() ? 0 : 1)))
                .unanswered("signIn", "the outcome is pushed as \"isSignIn\"", p -> signIn.signIn())
                .unanswered("signOut", "the outcome is pushed as \"isSignIn\"", p -> signIn.signOut())
                .unanswered("showLeaderboards", "the platform's screen", p -> leaderboards.show())
                .answered(CloudSave.READ, "the cloud record, {} when there is none", p -> cloud.read())
                .unanswered(CloudSave.SAVE, "the cloud save has no acknowledgement", cloud::save)
                .unanswered("submitScore", "scores have no acknowledgement", leaderboards::submit)
                .answered("topScores", "{\"scores\": [{\"score\", \"player\": {\"alias\", \"avatarurl\", \"playerid\"}}]}",
                        leaderboards::top)
                .answered(Purchases.BUY, "{\"sku\", \"orderId\"} once charged, {\"status\": 1} on a failure",
                        purchases::buy)
                .unanswered(Purchases.CONSUME, "the order is closed", purchases::consume)
                .answered(Purchases.PRICES, "{\"status\": 0, \"prices\": {sku: text}}, {\"status\": 1} without",
                        purchases::prices)
                .unanswered("showCBADs", "interstitials have no answer",
                        p -> services.ads.showInterstitial(p.optString("location", "")))
                .answered(Rewards.VIDEO, "{\"status\": int}, 0 = watched to the end", p -> rewards.video())
                .answered(Rewards.MORE_APPS, "{\"status\": int}, non-zero = nothing to show", p -> rewards.moreApps())
                .answered(Rewards.REWARDED_VIDEO, "{\"status\": int}, then \"onTJReward\" after a completed view",
                        p -> rewards.rewardedVideo())
                .answered(Rewards.OFFER_WALL, "{\"status\": int}, then \"onTJReward\" after a completed offer",
                        p -> rewards.offerWall())
                .answered("fbInvite", "{\"status\": int}, 0 = invited", this::invite)
                .unanswered("installApp", "opens the store page",
                        p -> device.openInstall(p.optString("pkgid", ""), p.optString("appid", "")))
                .unanswered("review", "opens the review page", p -> device.openReview())
                .unanswered("email", "opens the mail composer", p -> device.openEmail())
                .unanswered("notify", "schedules the reminders", p -> device.scheduleNotifications());
        for (String method : new String[] {"umeng_on_event", "umeng_pay", "umeng_set_player_level"}) {
            table.unanswered(method, "analytics", p -> services.analytics.record(method, p));
        }
        return table;
    }

    private void invite(JSONObject params) {
        services.game.socialInvite(params.optString("appLinkUrl", ""), new Callback<Boolean>() {
            @Override
            public void onResult(Boolean invited) {
                thread.post(() -> send("fbInvite", Replies.status(Boolean.TRUE.equals(invited) ? 0 : 1)));
            }

            @Override
            public void onError(String reason) {
                thread.post(() -> send("fbInvite", Replies.status(1)));
            }
        });
    }
}
