package com.tenmoor.brimvale.host;

/** Amounts travel as decimal text. */
final class DecimalText {
    private DecimalText() {}

    /** The value of a text of decimal digits only, or -1 when it is anything else or too large. */
    static long parse(String text) {
        if (text == null || text.isEmpty() || text.length() > 18) return -1;
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c < '0' || c > '9') return -1;
        }
        return Long.parseLong(text);
    }
}
