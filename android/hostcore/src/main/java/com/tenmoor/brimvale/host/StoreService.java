package com.tenmoor.brimvale.host;

import java.util.List;
import java.util.Map;

/** The platform's store. Its listener may be called on any thread. */
public interface StoreService {
    /** What the store reports about purchases: the one asked for, and any it approves later. */
    interface PurchaseListener {
        /** The store approved and charged an order. */
        void onPurchased(String orderId, String sku);

        /** The purchase of sku ended without a charge: cancelled, declined or an unknown product. */
        void onFailed(String sku, String reason);

        /** The flow of sku ended waiting for payment; the order is reported with onPurchased once paid. */
        void onPending(String sku);
    }

    /** Called once, before anything else. */
    void setPurchaseListener(PurchaseListener listener);

    /** Starts the store's purchase flow of sku; the outcome goes to the listener. */
    void purchase(String sku);

    /** Tells the store the order has been delivered, so it stops reporting it. */
    void acknowledge(String orderId);

    /** The display prices of the products it knows among skus. */
    void queryPrices(List<String> skus, Callback<Map<String, String>> callback);
}
