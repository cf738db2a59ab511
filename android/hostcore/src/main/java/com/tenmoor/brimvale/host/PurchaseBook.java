package com.tenmoor.brimvale.host;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.logging.Logger;
import org.json.JSONArray;
import org.json.JSONException;
import org.json.JSONObject;

/**
 * The orders the store charged, kept on disk before the game hears of them: an order stays open
 * until the game consumes it, which it does only once it has credited the order durably.
 */
public final class PurchaseBook {
    private static final Logger LOG = Logger.getLogger("brimvale.host");

    /** One charged order. */
    public static final class Order {
        public final String orderId;
        public final String sku;
        public final boolean consumed;

        Order(String orderId, String sku, boolean consumed) {
            this.orderId = orderId;
            this.sku = sku;
            this.consumed = consumed;
        }
    }

    private final DurableFile file;
    private final Map<String, Order> orders = new LinkedHashMap<>();

    public PurchaseBook(File path) {
        file = new DurableFile(path);
        load();
    }

    /** Keeps a newly charged order; false when it cannot be kept (it must then not be delivered). */
    public boolean keep(String orderId, String sku) {
        if (orders.containsKey(orderId)) return true;
        orders.put(orderId, new Order(orderId, sku, false));
        if (save()) return true;
        orders.remove(orderId);
        return false;
    }

    public Order find(String orderId) {
        return orders.get(orderId);
    }

    /** Marks an open order consumed; false when it is unknown or already consumed, or not saved. */
    public boolean consume(String orderId) {
        Order order = orders.get(orderId);
        if (order == null || order.consumed) return false;
        orders.put(orderId, new Order(orderId, order.sku, true));
        if (save()) return true;
        orders.put(orderId, order);
        return false;
    }

    /** The orders the game has not consumed, oldest first. */
    public List<Order> open() {
        List<Order> out = new ArrayList<>();
        for (Order order : orders.values()) {
            if (!order.consumed) out.add(order);
        }
        return out;
    }

    private void load() {
        try {
            String text = file.read();
            if (text == null) return;
            JSONArray list = new JSONObject(text).getJSONArray("orders");
            for (int i = 0; i < list.length(); i++) {
                JSONObject entry = list.getJSONObject(i);
                String orderId = entry.getString("orderId");
                orders.put(orderId, new Order(orderId, entry.getString("sku"), entry.optBoolean("consumed", false)));
            }
        } catch (IOException | JSONException e) {
            // The store reports its unacknowledged orders again, so they are not lost with the book.
            LOG.warning("purchase book " + file.file() + " unreadable (" + e.getMessage() + "), started empty");
            orders.clear();
        }
    }

    private boolean save() {
        try {
            JSONArray list = new JSONArray();
            for (Order order : orders.values()) {
                list.put(new JSONObject().put("orderId", order.orderId).put("sku", order.sku).put("consumed", order.consumed));
            }
            file.write(new JSONObject().put("orders", list).toString());
            return true;
        } catch (IOException | JSONException e) {
            LOG.warning("purchase book " + file.file() + " not written: " + e.getMessage());
            return false;
        }
    }
}
