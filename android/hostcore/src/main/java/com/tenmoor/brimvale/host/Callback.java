package com.tenmoor.brimvale.host;

/** The answer of a platform service that finishes later, on any thread. */
public interface Callback<T> {
    void onResult(T value);

    void onError(String reason);
}
