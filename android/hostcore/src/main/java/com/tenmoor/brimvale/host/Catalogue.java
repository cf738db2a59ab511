package com.tenmoor.brimvale.host;

import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.Map;
import org.json.JSONObject;

/** Every message the game sends, and whether the host answers it (a message of the same name). */
public final class Catalogue {
    interface Handler {
        void handle(JSONObject params);
    }

    /** One method of the game's catalogue. */
    public static final class Entry {
        public final String method;
        /** True when the host answers with a message of the same name. */
        public final boolean answered;
        /** The answer's form, or why there is none. */
        public final String note;
        final Handler handler;

        Entry(String method, boolean answered, String note, Handler handler) {
            this.method = method;
            this.answered = answered;
            this.note = note;
            this.handler = handler;
        }
    }

    private final Map<String, Entry> entries = new LinkedHashMap<>();

    Catalogue answered(String method, String form, Handler handler) {
        return add(new Entry(method, true, form, handler));
    }

    Catalogue unanswered(String method, String why, Handler handler) {
        return add(new Entry(method, false, why, handler));
    }

    private Catalogue add(Entry entry) {
        if (entries.put(entry.method, entry) != null)
            throw new IllegalStateException("method " + entry.method + " twice in the catalogue");
        return this;
    }

    /** Null for a method the game does not send. */
    public Entry find(String method) {
        return entries.get(method);
    }

    public Map<String, Entry> entries() {
        return Collections.unmodifiableMap(entries);
    }
}
