// The settings every ad network must be started with, read once from the manifest.
package com.lumarine.game;

import android.content.Context;
import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;
import android.os.Bundle;

/** Child-directed treatment, under the age of consent, and the highest ad content rating allowed. */
public final class ChildDirectedAds {
    public final boolean childDirected;
    public final boolean underAgeOfConsent;
    public final String maxAdContentRating;

    private ChildDirectedAds(boolean childDirected, boolean underAgeOfConsent, String maxAdContentRating) {
        this.childDirected = childDirected;
        this.underAgeOfConsent = underAgeOfConsent;
        this.maxAdContentRating = maxAdContentRating;
    }

    /** The manifest's settings; where one is missing or unreadable, the strictest value. */
    public static ChildDirectedAds fromManifest(Context context) {
        Bundle meta = null;
        try {
            ApplicationInfo info = context.getPackageManager()
                    .getApplicationInfo(context.getPackageName(), PackageManager.GET_META_DATA);
            meta = info.metaData;
        } catch (PackageManager.NameNotFoundException e) {
            // Our own package always exists; fall through to the strict values all the same.
        }
        if (meta == null) meta = new Bundle();
        return new ChildDirectedAds(meta.getBoolean("com.lumarine.ads.CHILD_DIRECTED", true),
                meta.getBoolean("com.lumarine.ads.UNDER_AGE_OF_CONSENT", true),
                meta.getString("com.lumarine.ads.MAX_AD_CONTENT_RATING", "G"));
    }
}
