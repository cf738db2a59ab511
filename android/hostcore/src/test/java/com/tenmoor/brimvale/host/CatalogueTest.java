package com.tenmoor.brimvale.host;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeSet;
import java.util.function.Predicate;
import java.util.logging.Handler;
import java.util.logging.LogRecord;
import java.util.logging.Logger;
import org.json.JSONArray;
import org.json.JSONObject;
import org.junit.After;
import org.junit.Before;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class CatalogueTest {
    @Rule public TemporaryFolder temp = new TemporaryFolder();
    private Harness h;

    @Before
    public void start() throws Exception {
        h = new Harness(temp.getRoot()).started();
        h.clear();
    }

    @After
    public void stop() {
        h.stop();
    }

    private static List<String> sentByGame() throws Exception {
        String path = System.getProperty("brimvale.sentByGame");
        assertTrue("the native method list is given (-Dbrimvale.sentByGame)", path != null);
        List<String> methods = new ArrayList<>();
        for (String line : Files.readAllLines(Paths.get(path), StandardCharsets.UTF_8)) {
            if (!line.trim().isEmpty()) methods.add(line.trim());
        }
        return methods;
    }

    @Test
    public void theTableHasEveryMethodTheGameSendsAndNoOther() throws Exception {
        List<String> native_ = sentByGame();
        assertTrue(native_.size() > 20);
        assertEquals(new TreeSet<>(native_), new TreeSet<>(h.host.catalogue().entries().keySet()));
    }

    private static Predicate<JSONObject> has(String key, Class<?> type) {
        return reply -> type.isInstance(reply.opt(key));
    }

    @Test
    public void everyAnsweredMethodAnswersInItsForm() throws Exception {
        // The offline host signs in at start, so the signed-in answers are the ones checked.
        Map<String, Object[]> forms = new LinkedHashMap<>();
        forms.put("getPlatform", new Object[] {null, has("platform", Integer.class)});
        forms.put("getUUID", new Object[] {null, (Predicate<JSONObject>) r -> !r.optString("uuid").isEmpty()});
        forms.put("getAppName", new Object[] {null, (Predicate<JSONObject>) r -> r.optString("appname").equals("Brimvale")});
        forms.put("isSignIn", new Object[] {null, (Predicate<JSONObject>) r -> r.optInt("status", -1) == 0});
        forms.put("fbIsSignIn", new Object[] {null, has("status", Integer.class)});
        forms.put("readGameData", new Object[] {null, (Predicate<JSONObject>) r -> r.length() == 0});
        forms.put("topScores", new Object[] {new JSONObject().put("leaderboard", "lb002").put("number", 1),
            (Predicate<JSONObject>) r -> {
                JSONObject first = r.optJSONArray("scores").optJSONObject(0);
                JSONObject player = first.optJSONObject("player");
                return first.opt("score") instanceof String && player.opt("alias") instanceof String
                        && player.opt("avatarurl") instanceof String && player.opt("playerid") instanceof String;
            }});
        forms.put("buy", new Object[] {null, (Predicate<JSONObject>) r -> r.optInt("status", 0) == 1});
        forms.put("productPrices", new Object[] {new JSONObject().put("skus", new JSONArray().put("com.tenmoor.brimvale.ss001")),
            (Predicate<JSONObject>) r -> r.optInt("status", -1) == 0 && r.optJSONObject("prices").opt("com.tenmoor.brimvale.ss001") instanceof String});
        forms.put("showCBVideo", null); // answered when the view ends: RewardsTest
        forms.put("showCBMore", new Object[] {null, has("status", Integer.class)});
        forms.put("showTJVideo", new Object[] {null, has("status", Integer.class)});
        forms.put("showTJWall", new Object[] {null, has("status", Integer.class)});
        forms.put("fbInvite", new Object[] {new JSONObject().put("appLinkUrl", "https://example.invalid/app"), has("status", Integer.class)});

        List<Catalogue.Entry> entries = new ArrayList<>(h.host.catalogue().entries().values());
        // Signed out, the leaderboard answers no one: sign out last.
        entries.sort((a, b) -> Boolean.compare(a.method.equals("signOut"), b.method.equals("signOut")));
        for (Catalogue.Entry entry : entries) {
            assertEquals(entry.method + " is answered exactly when a form is given", entry.answered, forms.containsKey(entry.method));
            h.clear();
            Object[] form = forms.get(entry.method);
            h.send(entry.method, form == null ? null : form[0]);
            if (!entry.answered) {
                assertEquals(entry.method + " is not answered", 0, h.sent(entry.method).size());
                continue;
            }
            if (form == null) continue;
            @SuppressWarnings("unchecked")
            Predicate<JSONObject> check = (Predicate<JSONObject>) form[1];
            JSONObject reply = h.only(entry.method);
            assertTrue(entry.method + " answered " + reply, check.test(reply));
        }
    }

    @Test
    public void anUnknownMethodOrAnUnreadableMessageIsLoggedAndIgnored() throws Exception {
        List<String> warnings = new ArrayList<>();
        Handler handler = new Handler() {
            @Override
            public void publish(LogRecord record) {
                synchronized (warnings) {
                    warnings.add(record.getMessage());
                }
            }

            @Override
            public void flush() {}

            @Override
            public void close() {}
        };
        Logger log = Logger.getLogger("brimvale.host");
        log.addHandler(handler);
        try {
            h.send("teleport", new JSONObject().put("to", "moon"));
            h.host.receive("not json");
            h.host.receive("{\"calling_method_params\": {}}");
            h.send("getPlatform");
        } finally {
            log.removeHandler(handler);
        }
        assertEquals("only the known method was answered", 1, h.all().size());
        synchronized (warnings) {
            assertTrue(warnings.toString(), warnings.contains("host: unknown method \"teleport\", ignored"));
            assertEquals(warnings.toString(), 2, warnings.stream().filter(w -> w.contains("unreadable message")).count());
        }
        assertFalse(h.sent("getPlatform").isEmpty());
    }
}
