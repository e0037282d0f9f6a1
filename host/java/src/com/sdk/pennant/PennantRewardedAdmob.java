// The ad SDK's rewarded-video class: the video's outcome goes to the game through these natives.
// They may be called from any thread; the game runs them on its own thread at its next frame, and
// drops them while no game exists.
package com.sdk.pennant;

import com.tidyhome.app.TidyHome;

public final class PennantRewardedAdmob {
    static {
        TidyHome.loadLibrary();
    }

    public native void PennantOnRewardADLoaded();

    public native void PennantOnRewardAdFailedToLoad();

    public native void PennantOnUserEarnedReward();
}
