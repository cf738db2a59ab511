package com.tenmoor.brimvale.host;

import org.json.JSONException;
import org.json.JSONObject;

/** The parameter objects of the host's messages. */
final class Replies {
    private Replies() {}

    /** {"status": code}: 0 for success, anything else for none. */
    static JSONObject status(int code) {
        return of("status", code);
    }

    static JSONObject of(String key, Object value) {
        return with(new JSONObject(), key, value);
    }

    static JSONObject with(JSONObject object, String key, Object value) {
        try {
            return object.put(key, value);
        } catch (JSONException e) {
            // Only a null key or a non-finite number is refused, and the host makes neither.
            throw new IllegalArgumentException(key, e);
        }
    }
}
