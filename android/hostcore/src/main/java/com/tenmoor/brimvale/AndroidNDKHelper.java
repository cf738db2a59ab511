package com.tenmoor.brimvale;

import com.tenmoor.brimvale.host.MessageReceiver;
import java.util.logging.Logger;

/**
 * The host class the native library knows by name: it calls {@link #RecieveCppMessage} with every
 * envelope the game sends, and the host answers through {@link #CPPNativeCallHandler}.
 */
public final class AndroidNDKHelper {
    private static final Logger LOG = Logger.getLogger("brimvale.host");
    private static volatile MessageReceiver host;

    private AndroidNDKHelper() {}

    /** The host that answers the game's messages; null drops them (logged). */
    public static void setHost(MessageReceiver core) {
        host = core;
    }

    /** Called by the native library, on the game's thread, with one envelope. */
    public static void RecieveCppMessage(String json) {
        MessageReceiver core = host;
        if (core == null) {
            LOG.warning("no host installed, message dropped");
            return;
        }
        core.receive(json);
    }

    /** One envelope from the host to the game; runs the game's pre-callbacks on the calling thread. */
    public static native void CPPNativeCallHandler(String json);
}
