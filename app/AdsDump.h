// The `ads` section of the state dump: the ad manager's banners, interstitial, rewarded video and
// pending rewards, the second network's state, and the ad overlay on screen.
#pragma once

void RegisterAdsDump();
