package com.tenmoor.brimvale.host.offline;

import com.tenmoor.brimvale.host.Callback;
import com.tenmoor.brimvale.host.StoreService;
import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.logging.Logger;

/**
 * A store on the device: a purchase waits until approve, fail or pend is said (or nothing, as a
 * store that never answers); an unknown product fails at once. Order ids count up from what the store is told to start at.
 */
public final class LocalTestStore implements StoreService {
    private static final Logger LOG = Logger.getLogger("brimvale.host");
    private final Map<String, String> prices;
    private final List<String> waiting = new ArrayList<>();
    private final List<String> acknowledged = Collections.synchronizedList(new ArrayList<>());
    private final String orderPrefix;
    private volatile PurchaseListener listener;
    private int nextOrder = 1;

    /** The game's thirteen products at sample prices; order ids "local-" + orderPrefix + n. */
    public LocalTestStore(String orderPrefix) {
        this(SamplePrices.all(), orderPrefix);
    }

    public LocalTestStore(Map<String, String> prices, String orderPrefix) {
        this.prices = new LinkedHashMap<>(prices);
        this.orderPrefix = orderPrefix;
    }

    @Override
    public void setPurchaseListener(PurchaseListener listener) {
        this.listener = listener;
    }

    @Override
    public synchronized void purchase(String sku) {
        if (!prices.containsKey(sku)) {
            listener.onFailed(sku, "unknown product");
            return;
        }
        waiting.add(sku);
        LOG.info("local store: purchase of " + sku + " waits for approval");
    }

    /** Approves the oldest waiting purchase; its order id, null when none waits. */
    public synchronized String approve() {
        if (waiting.isEmpty()) return null;
        return approveOutside(waiting.remove(0));
    }

    /** An order approved without the game asking (a pending payment cleared, a purchase elsewhere). */
    public synchronized String approveOutside(String sku) {
        String orderId = "local-" + orderPrefix + (nextOrder++);
        listener.onPurchased(orderId, sku);
        return orderId;
    }

    /** The oldest waiting purchase waits for payment now (its flow ends); its product, null when none waits. */
    public synchronized String pend() {
        if (waiting.isEmpty()) return null;
        String sku = waiting.remove(0);
        listener.onPending(sku);
        return sku;
    }

    /** An order report as a platform store makes it, with its own id; stores repeat reports. */
    public void reportPurchase(String orderId, String sku) {
        listener.onPurchased(orderId, sku);
    }

    /** Fails the oldest waiting purchase; false when none waits. */
    public synchronized boolean fail(String reason) {
        if (waiting.isEmpty()) return false;
        listener.onFailed(waiting.remove(0), reason);
        return true;
    }

    public synchronized int waitingCount() {
        return waiting.size();
    }

    @Override
    public void acknowledge(String orderId) {
        acknowledged.add(orderId);
    }

    public List<String> acknowledged() {
        synchronized (acknowledged) {
            return new ArrayList<>(acknowledged);
        }
    }

    @Override
    public void queryPrices(List<String> skus, Callback<Map<String, String>> callback) {
        Map<String, String> known = new LinkedHashMap<>();
        for (String sku : skus) {
            if (prices.containsKey(sku)) known.put(sku, prices.get(sku));
        }
        callback.onResult(known);
    }
}
