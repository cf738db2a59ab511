package com.tenmoor.brimvale.host;

/** Where the host's envelopes go: the native entry in the app, a recorder in tests. */
public interface NativeSink {
    void deliver(String envelope);
}
