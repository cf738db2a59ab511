package com.tenmoor.brimvale.host;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.logging.Logger;
import org.json.JSONArray;
import org.json.JSONObject;

/**
 * The host's purchase rules: one flow at a time; a charged order is kept in the book before it is
 * delivered as "buy" {"sku", "orderId"}, and delivered again at every start until the game consumes it;
 * a failure is answered {"status": 1}, which credits nothing.
 */
final class Purchases implements StoreService.PurchaseListener {
    private static final Logger LOG = Logger.getLogger("brimvale.host");
    static final String BUY = "buy";
    static final String CONSUME = "consumePurchase";
    static final String PRICES = "productPrices";

    private final PurchaseBook book;
    private final StoreService store;
    private final HostThread thread;
    private final Outbox outbox;
    private String flowSku; // the product of the open flow; null when none is open
    private final Set<String> deliveredThisRun = new HashSet<>();
    private boolean gameReady; // the game's data centre takes "buy" now

    Purchases(PurchaseBook book, StoreService store, HostThread thread, Outbox outbox) {
        this.book = book;
        this.store = store;
        this.thread = thread;
        this.outbox = outbox;
    }

    /**
     * The game is up: delivers every order it has not consumed, and from now on each new one at once.
     * Before, a "buy" would find no one to credit it in the game.
     */
    void gameReady() {
        gameReady = true;
        for (PurchaseBook.Order order : book.open()) {
            LOG.info("purchase " + order.orderId + " of " + order.sku + " not consumed, delivered again");
            deliver(order.orderId, order.sku);
        }
    }

    void buy(JSONObject params) {
        String sku = params.optString("sku", "");
        if (sku.isEmpty()) {
            LOG.info("buy without a product, purchase failed");
            answerFailure();
            return;
        }
        if (flowSku != null) {
            LOG.info("buy of " + sku + " while the purchase of " + flowSku + " is open, refused");
            answerFailure();
            return;
        }
        flowSku = sku;
        store.purchase(sku);
    }

    void consume(JSONObject params) {
        String orderId = params.optString("orderId", "");
        PurchaseBook.Order order = book.find(orderId);
        if (order == null) {
            LOG.info("consumePurchase of unknown order \"" + orderId + "\", ignored");
            return;
        }
        if (order.consumed) {
            LOG.info("purchase " + orderId + " consumed already");
            return;
        }
        if (!book.consume(orderId)) return; // not written: it stays open and is delivered again
        store.acknowledge(orderId);
        LOG.info("purchase " + orderId + " consumed");
    }

    void prices(JSONObject params) {
        JSONArray list = params.optJSONArray("skus");
        List<String> skus = new ArrayList<>();
        for (int i = 0; list != null && i < list.length(); i++) {
            String sku = list.optString(i, "");
            if (!sku.isEmpty()) skus.add(sku);
        }
        if (skus.isEmpty()) {
            LOG.info("productPrices without products");
            answerPrices(null);
            return;
        }
        store.queryPrices(skus, new Callback<Map<String, String>>() {
            @Override
            public void onResult(Map<String, String> prices) {
                thread.post(() -> answerPrices(prices));
            }

            @Override
            public void onError(String reason) {
                LOG.info("store prices unavailable: " + reason);
                thread.post(() -> answerPrices(null));
            }
        });
    }

    @Override
    public void onPurchased(String orderId, String sku) {
        thread.post(() -> purchased(orderId, sku));
    }

    @Override
    public void onFailed(String sku, String reason) {
        thread.post(() -> failed(sku, reason));
    }

    @Override
    public void onPending(String sku) {
        thread.post(() -> pending(sku));
    }

    // Nothing is answered: nothing is credited until the store reports the order paid.
    private void pending(String sku) {
        LOG.info("purchase of " + sku + " waits for payment");
        if (sku != null && sku.equals(flowSku)) flowSku = null;
    }

    private void purchased(String orderId, String sku) {
        if (sku.equals(flowSku)) flowSku = null;
        if (orderId == null || orderId.isEmpty()) {
            // Without a key the game could not tell a second delivery from a second purchase.
            LOG.warning("store reported a purchase of " + sku + " without an order id, not delivered");
            return;
        }
        PurchaseBook.Order known = book.find(orderId);
        if (known != null && known.consumed) {
            LOG.info("purchase " + orderId + " consumed already, acknowledged again");
            store.acknowledge(orderId);
            return;
        }
        if (!book.keep(orderId, sku)) {
            // Not kept, not delivered: the store reports it again while it is unacknowledged.
            LOG.warning("purchase " + orderId + " not kept, not delivered");
            return;
        }
        if (gameReady) deliver(orderId, sku);
    }

    private void failed(String sku, String reason) {
        LOG.info("purchase of " + sku + " failed: " + reason);
        if (sku != null && sku.equals(flowSku)) flowSku = null;
        answerFailure();
    }

    private void deliver(String orderId, String sku) {
        if (!deliveredThisRun.add(orderId)) return;
        outbox.send(BUY, Replies.with(Replies.of("sku", sku), "orderId", orderId));
    }

    private void answerFailure() {
        outbox.send(BUY, Replies.status(1));
    }

    private void answerPrices(Map<String, String> prices) {
        if (prices == null || prices.isEmpty()) {
            outbox.send(PRICES, Replies.status(1));
            return;
        }
        outbox.send(PRICES, Replies.with(Replies.status(0), "prices", new JSONObject(prices)));
    }
}
