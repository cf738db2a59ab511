package com.tenmoor.brimvale.host;

import org.json.JSONException;
import org.json.JSONObject;

/** A message of the bridge: "calling_method_name" and, unless null, "calling_method_params". */
public final class Envelope {
    public static final String NAME_KEY = "calling_method_name";
    public static final String PARAMS_KEY = "calling_method_params";

    public final String method;
    /** The parameters; JSONObject.NULL when there are none. */
    public final Object params;

    private Envelope(String method, Object params) {
        this.method = method;
        this.params = params;
    }

    /** Null when the text is not an envelope with a method name. */
    public static Envelope parse(String text) {
        if (text == null) return null;
        try {
            JSONObject root = new JSONObject(text);
            String method = root.optString(NAME_KEY, "");
            if (method.isEmpty()) return null;
            Object params = root.opt(PARAMS_KEY);
            return new Envelope(method, params == null ? JSONObject.NULL : params);
        } catch (JSONException e) {
            return null;
        }
    }

    public static String write(String method, Object params) {
        try {
            JSONObject root = new JSONObject();
            root.put(NAME_KEY, method);
            if (params != null && params != JSONObject.NULL) root.put(PARAMS_KEY, params);
            return root.toString();
        } catch (JSONException e) {
            throw new IllegalArgumentException("envelope of " + method, e);
        }
    }

    /** The parameters as an object; an empty one when they are not an object. */
    public JSONObject object() {
        return params instanceof JSONObject ? (JSONObject) params : new JSONObject();
    }
}
