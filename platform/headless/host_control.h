// What a script's "host" commands change in the host behind the bridge. The headless runtime
// knows only this seam; the simulated host (host/) fills it when it is installed, and without one
// the commands do nothing.
#pragma once


namespace platform {

enum class RewardEvent { Loaded, Failed, Earned };

class HostControl {
public:
    virtual ~HostControl() = default;
    // Banner height in pixels from now on.
    virtual void setBannerHeight(int pixels) { (void)pixels; }
    virtual void setInterstitialReady(bool ready) { (void)ready; }
    virtual void setIconAd(bool available) { (void)available; }
    // The rewarded video's loaded, failed-to-load or user-earned-reward event.
    virtual void reward(RewardEvent event) { (void)event; }
    // The parental gate in front of what leaves the game: passed, or failed or closed.
    virtual void answerGate(bool passed) { (void)passed; }
};

// The host the headless runtime hands script commands to; a do-nothing one while none is set.
HostControl& hostControl();
// Not owned; null puts the do-nothing one back.
void setHostControl(HostControl* host);

}  // namespace platform
