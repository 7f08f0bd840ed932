// The ad bridge's Android half: what the game's native side asks of the app's ad networks.
package com.lumarine.game;

/**
 * Ad requests from the game, called on the game's thread through JNI (see
 * android/app/jni/src/android_ad_bridge.cpp, which looks these methods up by name and signature:
 * keep them in step). Requests have no result the game sees; an implementation that cannot show
 * an ad simply shows none.
 */
public interface AdBridge {
    /** {@code network} is "admob"; {@code positionCode} is the network's banner position. */
    void showBanner(String network, int positionCode);

    /** {@code network} is "admob" or "chartboost". */
    void showFullscreen(String network);
}
