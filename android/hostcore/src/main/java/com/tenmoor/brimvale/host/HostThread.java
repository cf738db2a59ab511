package com.tenmoor.brimvale.host;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.Executors;
import java.util.concurrent.RejectedExecutionException;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.logging.Level;
import java.util.logging.Logger;

/** The host's one thread: every message and every service answer is handled on it, in order. */
final class HostThread {
    private static final Logger LOG = Logger.getLogger("brimvale.host");
    private final ScheduledExecutorService executor = Executors.newSingleThreadScheduledExecutor(r -> {
        Thread thread = new Thread(r, "brimvale-host");
        thread.setDaemon(true);
        return thread;
    });

    void post(Runnable task) {
        postAfter(0, task);
    }

    void postAfter(long millis, Runnable task) {
        try {
            executor.schedule(() -> run(task), millis, TimeUnit.MILLISECONDS);
        } catch (RejectedExecutionException stopped) {
            LOG.fine("host stopped, task dropped");
        }
    }

    /** True once everything posted before the call has run. */
    boolean awaitIdle(long millis) throws InterruptedException {
        CountDownLatch done = new CountDownLatch(1);
        post(done::countDown);
        return done.await(millis, TimeUnit.MILLISECONDS);
    }

    void stop() {
        executor.shutdownNow();
    }

    // A failing handler must not end the thread that answers every later message.
    private static void run(Runnable task) {
        try {
            task.run();
        } catch (RuntimeException e) {
            LOG.log(Level.WARNING, "host task failed", e);
        }
    }
}
