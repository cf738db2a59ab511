package com.tenmoor.brimvale.host;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertTrue;

import java.io.File;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.json.JSONObject;
import org.junit.After;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class PurchaseTest {
    private static final String CP1 = "com.tenmoor.brimvale.cp001";
    private static final String BT2 = "com.tenmoor.brimvale.bt002";

    @Rule public TemporaryFolder temp = new TemporaryFolder();
    private final List<Harness> hosts = new ArrayList<>();

    @After
    public void stopAll() {
        for (Harness h : hosts) h.stop();
    }

    private Harness host() throws Exception {
        Harness h = new Harness(temp.getRoot()).started();
        hosts.add(h);
        return h;
    }

    private File bookFile() {
        return new File(temp.getRoot(), "host/purchases.json");
    }

    private static JSONObject sku(String sku) throws Exception {
        return new JSONObject().put("sku", sku);
    }

    private static JSONObject order(String orderId) throws Exception {
        return new JSONObject().put("orderId", orderId);
    }

    @Test
    public void anApprovedOrderIsOnDiskBeforeItIsDelivered() throws Exception {
        Harness h = host();
        List<Integer> openAtDelivery = new ArrayList<>();
        h.atDelivery = () -> openAtDelivery.add(new PurchaseBook(bookFile()).open().size());
        h.send("buy", sku(CP1));
        assertEquals("nothing delivered while the store waits", 0, h.sent("buy").size());
        String orderId = h.store.approve();
        h.settle();
        JSONObject delivered = h.only("buy");
        assertEquals(CP1, delivered.getString("sku"));
        assertEquals(orderId, delivered.getString("orderId"));
        assertEquals(Arrays.asList(1), openAtDelivery);
    }

    @Test
    public void anOrderIsDeliveredAtEveryStartUntilConsumedAndThenNever() throws Exception {
        Harness first = host();
        first.send("getUUID");
        String orderId = first.store.approveOutside(BT2);
        first.settle();
        assertEquals(1, first.sent("buy").size());
        first.stop();

        for (int start = 0; start < 2; start++) {
            Harness again = host();
            assertEquals("nothing before the game's first message", 0, again.sent("buy").size());
            again.send("getPlatform");
            again.send("getUUID");
            assertEquals("start " + start, orderId, again.only("buy").getString("orderId"));
            again.stop();
        }
        Harness consuming = host();
        consuming.send("consumePurchase", order(orderId));
        assertEquals(Arrays.asList(orderId), consuming.store.acknowledged());
        consuming.stop();

        Harness after = host();
        after.send("getPlatform");
        assertEquals(0, after.sent("buy").size());
    }

    @Test
    public void anOrderApprovedBeforeTheGameIsUpWaitsForItsFirstMessage() throws Exception {
        Harness h = host();
        String orderId = h.store.approveOutside(CP1);
        h.settle();
        assertEquals(0, h.sent("buy").size());
        assertEquals(1, new PurchaseBook(bookFile()).open().size());
        h.send("getPlatform");
        h.send("getUUID");
        assertEquals(orderId, h.only("buy").getString("orderId"));
    }

    @Test
    public void consumingIsIdempotentAndAnUnknownOrderChangesNothing() throws Exception {
        Harness h = host();
        h.send("getUUID");
        String orderId = h.store.approveOutside(CP1);
        h.settle();
        h.send("consumePurchase", order(orderId));
        h.send("consumePurchase", order(orderId));
        h.send("consumePurchase", order("no-such-order"));
        h.send("consumePurchase", null);
        assertEquals(Arrays.asList(orderId), h.store.acknowledged());
        assertTrue(new PurchaseBook(bookFile()).open().isEmpty());
    }

    @Test
    public void aFailedPurchaseIsAnsweredAsAFailureAndKeepsNothing() throws Exception {
        Object[][] cases = {
            {"unknown product", sku("com.tenmoor.brimvale.zz999"), false},
            {"declined by the store", sku(CP1), true},
            {"no product", new JSONObject(), false},
            {"no parameters", null, false},
        };
        for (Object[] c : cases) {
            Harness h = host();
            h.send("buy", c[1]);
            if ((Boolean) c[2]) {
                assertTrue(h.store.fail("declined"));
                h.settle();
            }
            String what = (String) c[0];
            JSONObject reply = h.only("buy");
            assertEquals(what, 1, reply.getInt("status"));
            assertFalse(what + ": a failure carries no order", reply.has("orderId"));
            assertFalse(what + ": a failure names no product", reply.has("sku"));
            assertTrue(what, new PurchaseBook(bookFile()).open().isEmpty());
            h.stop();
        }
    }

    @Test
    public void oneFlowAtATime() throws Exception {
        Harness h = host();
        h.send("buy", sku(CP1));
        h.send("buy", sku(BT2));
        assertEquals("the second buy failed at once", 1, h.only("buy").getInt("status"));
        assertEquals(1, h.store.waitingCount());
        h.store.approve();
        h.settle();
        h.clear();
        h.send("buy", sku(BT2));
        assertEquals("a new flow opens once the first ended", 1, h.store.waitingCount());
        h.store.fail("cancelled");
        h.settle();
        h.clear();
        h.send("buy", sku(CP1));
        assertEquals("a failed flow ends too", 1, h.store.waitingCount());
        h.store.pend();
        h.settle();
        h.clear();
        h.send("buy", sku(BT2));
        assertEquals("a flow waiting for payment ends without an answer", 0, h.sent("buy").size());
        assertEquals(1, h.store.waitingCount());
    }

    @Test
    public void aPendingPurchaseIsDeliveredWhenPaid() throws Exception {
        Harness h = host();
        h.send("buy", sku(CP1));
        h.store.pend();
        h.settle();
        assertEquals("nothing answered, nothing credited", 0, h.sent("buy").size());
        String orderId = h.store.approveOutside(CP1);
        h.settle();
        assertEquals(orderId, h.only("buy").getString("orderId"));
    }

    @Test
    public void aRepeatedStoreReportIsDeliveredOnceAndAConsumedOneNever() throws Exception {
        Harness h = host();
        h.host.receive(Envelope.write("getUUID", null));
        h.settle();
        h.store.reportPurchase("o-1", CP1);
        h.store.reportPurchase("o-1", CP1);
        h.settle();
        assertEquals(1, h.sent("buy").size());
        h.send("consumePurchase", order("o-1"));
        h.store.reportPurchase("o-1", CP1);
        h.settle();
        assertEquals(1, h.sent("buy").size());
        assertEquals("acknowledged at the consume and again at the late report", Arrays.asList("o-1", "o-1"),
                h.store.acknowledged());
    }

    @Test
    public void anOrderWithoutAnIdOrThatCannotBeKeptIsNotDelivered() throws Exception {
        Harness h = host();
        h.send("getUUID");
        h.store.reportPurchase("", CP1);
        h.settle();
        assertEquals(0, h.sent("buy").size());
        h.stop();

        // The host folder is a file: nothing can be written there.
        File blocked = temp.newFolder("blocked");
        assertTrue(new File(blocked, "host").createNewFile());
        Harness unwritable = new Harness(blocked).started();
        hosts.add(unwritable);
        unwritable.send("getUUID");
        unwritable.store.approveOutside(CP1);
        unwritable.settle();
        assertEquals(0, unwritable.sent("buy").size());
    }

    @Test
    public void pricesComeFromTheStore() throws Exception {
        Harness h = host();
        h.send("productPrices", new JSONObject().put("skus", new org.json.JSONArray(Arrays.asList(CP1, "com.tenmoor.brimvale.zz9"))));
        JSONObject reply = h.only("productPrices");
        assertEquals(0, reply.getInt("status"));
        assertEquals(1, reply.getJSONObject("prices").length());
        assertNotNull(reply.getJSONObject("prices").getString(CP1));
        h.clear();
        h.send("productPrices", new JSONObject().put("skus", new org.json.JSONArray(Arrays.asList("com.tenmoor.brimvale.zz9"))));
        assertEquals("none known", 1, h.only("productPrices").getInt("status"));
        h.clear();
        h.send("productPrices", null);
        assertEquals("none asked for", 1, h.only("productPrices").getInt("status"));
    }
}
