// The app's activity: SDL's activity hosting the game's native library, and the ad bridge.
package com.lumarine.game;

import android.os.Bundle;
import android.util.Log;

import org.libsdl.app.SDLActivity;

/**
 * Hosts the game. SDL's activity loads the libraries below, starts the native SDL_main on a
 * thread of its own and turns the activity's pause and resume into SDL's background and
 * foreground events, which the game's shell hands to the game.
 *
 * <p>The ad bridge here logs each request and shows nothing: no ad network's library is part of
 * the app yet. An integration starts its networks with {@link #adSettings} and shows the ad on
 * the UI thread; the native side calls in on the game's thread.
 */
public class LumarineActivity extends SDLActivity implements AdBridge {
    private static final String TAG = "Lumarine";
    private ChildDirectedAds adSettings;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        adSettings = ChildDirectedAds.fromManifest(this);
        super.onCreate(savedInstanceState);
    }

    @Override
    protected String[] getLibraries() {
        // SDL2 first: the game's library ("main", with SDL2_mixer and SDL2_image in it) links to it.
        return new String[] {"SDL2", "main"};
    }

    @Override
    public void showBanner(final String network, final int positionCode) {
        runOnUiThread(() -> Log.i(TAG, "ad banner " + network + " " + positionCode + " (child-directed: "
                + adSettings.childDirected + ", rating " + adSettings.maxAdContentRating + ")"));
    }

    @Override
    public void showFullscreen(final String network) {
        runOnUiThread(() -> Log.i(TAG, "ad fullscreen " + network + " (child-directed: "
                + adSettings.childDirected + ", rating " + adSettings.maxAdContentRating + ")"));
    }
}
