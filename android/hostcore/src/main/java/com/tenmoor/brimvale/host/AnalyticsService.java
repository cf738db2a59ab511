package com.tenmoor.brimvale.host;

import org.json.JSONObject;

/** Where analytics events go. */
public interface AnalyticsService {
    /** method is the game's message name ("umeng_on_event", "umeng_pay", ...), params its parameters. */
    void record(String method, JSONObject params);
}
