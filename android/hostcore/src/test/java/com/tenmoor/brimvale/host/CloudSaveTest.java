package com.tenmoor.brimvale.host;

import static org.junit.Assert.assertEquals;

import com.tenmoor.brimvale.host.offline.LocalAds;
import com.tenmoor.brimvale.host.offline.LocalGameService;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import org.json.JSONObject;
import org.junit.After;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

public class CloudSaveTest {
    private static final String RECORD = "{\"chips\":\"500\",\"exp\":\"12\",\"gems\":\"3\",\"nbss\":\"1\",\"ots\":\"12\"}";
    @Rule public TemporaryFolder temp = new TemporaryFolder();
    private Harness h;

    @After
    public void stop() {
        if (h != null) h.stop();
    }

    @Test
    public void theReadAnswersTheRecordOrAnEmptyOne() throws Exception {
        // stored text (null: none), how the cloud answers, the record answered
        Object[][] cases = {
            {RECORD, LocalGameService.Cloud.ANSWERS, RECORD},
            {null, LocalGameService.Cloud.ANSWERS, "{}"},
            {"", LocalGameService.Cloud.ANSWERS, "{}"},
            {"not json", LocalGameService.Cloud.ANSWERS, "{}"},
            {RECORD, LocalGameService.Cloud.FAILS, "{}"},
            {RECORD, LocalGameService.Cloud.SILENT, "{}"},
        };
        HostCore.Waits waits = new HostCore.Waits();
        waits.cloudReadMs = 50;
        for (Object[] c : cases) {
            File folder = temp.newFolder();
            File cloud = new File(folder, "cloud.json");
            if (c[0] != null) Files.write(cloud.toPath(), ((String) c[0]).getBytes(StandardCharsets.UTF_8));
            LocalGameService game = new LocalGameService(cloud, "Tester");
            game.setCloud((LocalGameService.Cloud) c[1]);
            h = new Harness(folder, LocalAds.none(), game, waits).started();
            h.send("readGameData");
            Thread.sleep(100);
            h.settle();
            assertEquals(c[0] + " " + c[1], new JSONObject((String) c[2]).toString(), h.only("readGameData").toString());
            h.stop();
        }
    }

    @Test
    public void aReadIsAnsweredOnceEvenWhenTheServiceAnswersLate() throws Exception {
        CloudStub game = new CloudStub();
        HostCore.Waits waits = new HostCore.Waits();
        waits.cloudReadMs = 50;
        h = Harness.withGameService(temp.getRoot(), game, waits).started();
        h.send("readGameData");
        Thread.sleep(150);
        game.reads.get(0).onResult(RECORD);
        h.settle();
        assertEquals("the time-out's empty record only", 0, h.only("readGameData").length());

        h.clear();
        h.send("readGameData");
        game.reads.get(1).onResult(RECORD);
        game.reads.get(1).onError("twice");
        h.settle();
        assertEquals("500", h.only("readGameData").getString("chips"));
    }

    @Test
    public void theSaveStoresARecordOnly() throws Exception {
        CloudStub game = new CloudStub();
        h = Harness.withGameService(temp.getRoot(), game, new HostCore.Waits()).started();
        h.send("saveGameData", new JSONObject(RECORD));
        h.send("saveGameData", null);
        h.send("saveGameData", "text");
        assertEquals(1, game.writes.size());
        assertEquals("500", new JSONObject(game.writes.get(0)).getString("chips"));
        assertEquals("no answer", 0, h.all().stream().filter(e -> e.method.equals("saveGameData")).count());
    }
}
