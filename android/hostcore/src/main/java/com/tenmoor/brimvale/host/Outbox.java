package com.tenmoor.brimvale.host;

/** Sends a message to the game. */
interface Outbox {
    void send(String method, Object params);
}
