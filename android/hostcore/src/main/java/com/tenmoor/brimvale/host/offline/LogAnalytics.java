package com.tenmoor.brimvale.host.offline;

import com.tenmoor.brimvale.host.AnalyticsService;
import java.util.logging.Logger;
import org.json.JSONObject;

/** Analytics to the log. */
public final class LogAnalytics implements AnalyticsService {
    private static final Logger LOG = Logger.getLogger("brimvale.analytics");

    @Override
    public void record(String method, JSONObject params) {
        LOG.info(method + " " + params);
    }
}
