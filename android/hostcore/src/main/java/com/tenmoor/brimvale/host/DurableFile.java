package com.tenmoor.brimvale.host;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;

/** A small text file replaced whole: the new text is on disk before it takes the old one's place. */
final class DurableFile {
    private final File file;

    DurableFile(File file) {
        this.file = file;
    }

    File file() {
        return file;
    }

    /** Null when the file does not exist. */
    String read() throws IOException {
        if (!file.exists()) return null;
        return new String(Files.readAllBytes(file.toPath()), StandardCharsets.UTF_8);
    }

    void write(String text) throws IOException {
        File parent = file.getAbsoluteFile().getParentFile();
        if (parent != null && !parent.isDirectory() && !parent.mkdirs())
            throw new IOException("cannot make " + parent);
        File temp = new File(file.getPath() + ".new");
        try (FileOutputStream out = new FileOutputStream(temp)) {
            out.write(text.getBytes(StandardCharsets.UTF_8));
            out.getFD().sync();
        }
        Files.move(temp.toPath(), file.toPath(), StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        syncFolder(parent);
    }

    // The rename is durable only once the folder's entry is on disk too.
    private static void syncFolder(File folder) {
        if (folder == null) return;
        try (FileChannel channel = FileChannel.open(folder.toPath(), StandardOpenOption.READ)) {
            channel.force(true);
        } catch (IOException e) {
            // Some file systems do not open folders; the rename itself is still atomic.
        }
    }
}
