package com.tenmoor.brimvale.host;

import static org.junit.Assert.assertEquals;

import com.tenmoor.brimvale.host.offline.LocalAds;
import com.tenmoor.brimvale.host.offline.LocalGameService;
import java.io.File;
import java.util.ArrayList;
import java.util.List;
import org.junit.After;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class SignInTest {
    @Rule public TemporaryFolder temp = new TemporaryFolder();
    private Harness h;

    @After
    public void stop() {
        if (h != null) h.stop();
    }

    private LocalGameService start(int failures) throws Exception {
        LocalGameService game = new LocalGameService(new File(temp.getRoot(), "cloud.json"), "Tester");
        game.failSignIns(failures);
        h = new Harness(temp.getRoot(), LocalAds.none(), game, new HostCore.Waits()).started();
        h.clear();
        return game;
    }

    private List<Integer> statuses() throws Exception {
        List<Integer> out = new ArrayList<>();
        for (Envelope e : h.sent("isSignIn")) out.add(e.object().getInt("status"));
        return out;
    }

    @Test
    public void eachOfTheGamesRetriesIsOneMoreAttempt() throws Exception {
        // Failing attempts before the first success, counting the silent one at start.
        int[] failures = {0, 1, 3};
        for (int failing : failures) {
            LocalGameService game = start(failing);
            List<Integer> expected = new ArrayList<>();
            for (int ask = 1; ask < failing; ask++) {
                h.send("isSignIn");
                expected.add(1);
            }
            h.send("isSignIn");
            expected.add(0);
            h.send("isSignIn");
            expected.add(0);
            assertEquals("failing " + failing, expected, statuses());
            assertEquals("failing " + failing, failing + 1, game.signInAttempts());
            h.stop();
        }
    }

    @Test
    public void anAttemptThatNeverEndsIsAnsweredAfterTheWait() throws Exception {
        HostCore.Waits waits = new HostCore.Waits();
        waits.signInMs = 50;
        List<Callback<Boolean>> pending = new ArrayList<>();
        h = Harness.withGameService(temp.getRoot(), new SilentGame(pending), waits).started();
        h.send("isSignIn");
        Thread.sleep(200);
        h.settle();
        assertEquals(1, h.only("isSignIn").getInt("status"));
        // A late success is a change of state, pushed on its own.
        pending.get(0).onResult(true);
        h.settle();
        assertEquals(2, h.sent("isSignIn").size());
        assertEquals(0, h.sent("isSignIn").get(1).object().getInt("status"));
    }

    @Test
    public void signInAndSignOutPushTheirState() throws Exception {
        start(1); // the silent sign-in at start fails
        h.send("signIn");
        h.send("signOut");
        h.send("signOut");
        assertEquals("a sign-out while out changes nothing", java.util.Arrays.asList(0, 1), statuses());
        h.clear();
        h.send("readGameData");
        assertEquals("signed out: no cloud record", 0, h.only("readGameData").length());
    }

    /** Sign-in attempts that the test ends. */
    static final class SilentGame extends CloudStub {
        private final List<Callback<Boolean>> pending;

        SilentGame(List<Callback<Boolean>> pending) {
            this.pending = pending;
        }

        @Override
        public synchronized void signIn(boolean interactive, Callback<Boolean> callback) {
            pending.add(callback);
        }
    }
}
