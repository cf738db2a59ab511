package com.tenmoor.brimvale;

import android.os.Bundle;
import com.tenmoor.brimvale.host.HostCore;
import com.tenmoor.brimvale.host.Services;
import com.tenmoor.brimvale.host.offline.OfflineServices;
import java.io.File;
import org.libsdl.app.SDLActivity;

/**
 * The app's one activity: SDL's activity owns the window, the input and the game's thread (it calls
 * the game library's SDL_main with the arguments below), and turns pause, resume, low memory, a lost
 * surface and the back key into SDL events the engine handles. The host core answers the game's
 * messages.
 *
 * <p>This is the only class written against the Android SDK. Nothing on the project's build machines
 * compiles it (they have no Android platform jar); android/README.md says how a machine with the SDK
 * builds it.
 */
public final class BrimvaleActivity extends SDLActivity {
    private HostCore host;

    /** SDL itself, then the game: one library holding the game, the engine and the bridge. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", GameLibrary.NAME};
    }

    /** The package's assets/ holds the pack; the folders are the platform's for this app. */
    @Override
    protected String[] getArguments() {
        return new String[] {
            "--assets", getApplicationInfo().sourceDir,
            "--data-dir", getFilesDir().getAbsolutePath(),
            "--cache-dir", getCacheDir().getAbsolutePath(),
        };
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);  // loads the libraries; the game's thread starts later
        File folder = new File(getFilesDir(), "host");
        folder.mkdirs();
        // The offline services until the platform adapters exist (android/README.md maps them).
        Services services = OfflineServices.create(folder, getString(R.string.app_name));
        host = new HostCore(services, folder, AndroidNDKHelper::CPPNativeCallHandler);
        AndroidNDKHelper.setHost(host);
        host.start();
    }

    @Override
    protected void onDestroy() {
        AndroidNDKHelper.setHost(null);
        if (host != null) host.stop();
        super.onDestroy();
    }
}
