package com.tenmoor.brimvale.host;

/** What takes the game's envelopes: the host core, or something in front of it. */
public interface MessageReceiver {
    /** One envelope from the game, on the game's thread. */
    void receive(String envelope);
}
