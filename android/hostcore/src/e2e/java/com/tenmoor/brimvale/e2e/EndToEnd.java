package com.tenmoor.brimvale.e2e;

import com.tenmoor.brimvale.host.PurchaseBook;
import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;

/**
 * The whole game library driven from Java: "EndToEnd CASE ASSETS" runs the case's game lives, each in
 * a JVM of its own (the engine lives once per process, and a kill must end a process), over one data
 * folder. "EndToEnd life NAME FOLDER ASSETS [ARGS]" is one such life.
 */
public final class EndToEnd {
    private final Checks checks = new Checks();
    private final File folder;
    private final String assets;

    private EndToEnd(File folder, String assets) {
        this.folder = folder;
        this.assets = assets;
    }

    public static void main(String[] args) throws Exception {
        if (args[0].equals("life")) {
            Checks checks = new Checks();
            String[] rest = new String[args.length - 4];
            System.arraycopy(args, 4, rest, 0, rest.length);
            new Lives(checks, new File(args[2]), args[3]).run(args[1], rest);
            System.out.flush();
            Runtime.getRuntime().halt(checks.failures() == 0 ? 0 : 1); // the game's threads are not ours to wait for
        }
        Path temp = Files.createTempDirectory("brimvale-host-e2e");
        int failures;
        try {
            EndToEnd run = new EndToEnd(temp.toFile(), args[1]);
            run.runCase(args[0]);
            failures = run.checks.failures();
        } finally {
            removeAll(temp);
        }
        System.out.println(failures == 0 ? "1 passed, 0 failed" : "0 passed, 1 failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private void runCase(String name) throws Exception {
        switch (name) {
            case "fresh-player":
                life("fresh", 0);
                break;
            case "purchase-restart": {
                Map<String, String> first = life("buy", 0);
                life("restart", 0, first.get("chips-after"));
                break;
            }
            case "purchase-killed": {
                Map<String, String> first = life("buy-halt", 137);
                List<PurchaseBook.Order> open = new PurchaseBook(new File(folder, "host/purchases.json")).open();
                checks.check(open.size() == 1 && open.get(0).orderId.equals(first.get("order")),
                        "the killed run left its order open in the book", open.size());
                long expected = Long.parseLong(first.get("chips-before")) + Lives.PRODUCT_CHIPS;
                life("redeliver", 0, first.get("order"), Long.toString(expected));
                break;
            }
            case "cloud-record":
                life("fresh", 0);
                Files.write(new File(folder, "cloud.json").toPath(),
                        "{\"chips\":\"777777\",\"exp\":\"5000\",\"gems\":\"55\",\"nbss\":\"3\",\"ots\":\"5000\"}"
                                .getBytes(StandardCharsets.UTF_8));
                life("cloud", 0, "777777");
                break;
            case "video":
                life("video", 0);
                break;
            default:
                throw new IllegalArgumentException("no case " + name);
        }
    }

    /** Runs one life in a new JVM; its "value" lines. */
    private Map<String, String> life(String name, int exitCode, String... args) throws IOException, InterruptedException {
        List<String> command = new ArrayList<>();
        command.add(new File(System.getProperty("java.home"), "bin/java").getPath());
        command.add("-Xcheck:jni");
        command.add("-Djava.library.path=" + System.getProperty("java.library.path"));
        command.add("-cp");
        command.add(System.getProperty("java.class.path"));
        command.add(EndToEnd.class.getName());
        command.add("life");
        command.add(name);
        command.add(folder.getPath());
        command.add(assets);
        for (String arg : args) command.add(arg);
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        Map<String, String> values = new HashMap<>();
        try (BufferedReader out = new BufferedReader(new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line = out.readLine(); line != null; line = out.readLine()) {
                System.out.println("[" + name + "] " + line);
                if (line.startsWith("value ")) {
                    String[] parts = line.split(" ", 3);
                    values.put(parts[1], parts[2]);
                }
            }
        }
        int code = process.waitFor();
        checks.check(code == exitCode, "life " + name + " ended with " + exitCode, code);
        return values;
    }

    private static void removeAll(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            paths.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }
}
