package com.tenmoor.brimvale.host.offline;

import java.util.LinkedHashMap;
import java.util.Map;

/** The display prices an offline store shows for the game's products. */
public final class SamplePrices {
    private static final String PREFIX = "com.tenmoor.brimvale.";
    private static final String[] STEPS = {"$0.99", "$1.99", "$4.99", "$9.99", "$19.99", "$49.99"};

    private SamplePrices() {}

    public static Map<String, String> all() {
        Map<String, String> prices = new LinkedHashMap<>();
        for (int i = 0; i < STEPS.length; i++) {
            prices.put(PREFIX + "cp00" + (i + 1), STEPS[i]);
            prices.put(PREFIX + "bt00" + (i + 1), STEPS[i]);
        }
        prices.put(PREFIX + "ss001", "$2.99");
        return prices;
    }
}
