// AdsSeam: the one door through which menus and missions reach the advertising managers. Until a
// handler is connected every call is a no-op, so the menus run without any ad network.
#pragma once

class AdsSeam {
public:
    // What the advertising side provides; each operation does nothing unless overridden.
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void ShowBanner() {}
        virtual void HideBanner() {}
        virtual void ChangebannerPosition(int /*position*/) {}
        virtual void ShowBannerRactanguler() {}
        virtual void ChangeRactangularbannerPosition(int /*position*/) {}
        virtual void HideBannerRactangular() {}
        virtual void ShowInterstitialAd() {}
        // Rewarded video paying 200 coins.
        virtual void GetGold() {}
        // Rewarded video paying 1 diamond.
        virtual void GetDaimond() {}
        // Rewarded video whose completion unlocks the next mission and restarts the scene.
        virtual void SkipMission() {}
        // Rewarded video whose completion pays the mission's reward once more.
        virtual void DoubleRewards() {}
    };

    // The handler is not owned; pass null to disconnect it.
    static void Connect(Handler* handler) { handler_ = handler; }
    static Handler* handler() { return handler_; }

    static void ShowBanner() {
        if (handler_) handler_->ShowBanner();
    }
    static void HideBanner() {
        if (handler_) handler_->HideBanner();
    }
    static void ChangebannerPosition(int position) {
        if (handler_) handler_->ChangebannerPosition(position);
    }
    static void ShowBannerRactanguler() {
        if (handler_) handler_->ShowBannerRactanguler();
    }
    static void ChangeRactangularbannerPosition(int position) {
        if (handler_) handler_->ChangeRactangularbannerPosition(position);
    }
    static void HideBannerRactangular() {
        if (handler_) handler_->HideBannerRactangular();
    }
    static void ShowInterstitialAd() {
        if (handler_) handler_->ShowInterstitialAd();
    }
    static void GetGold() {
        if (handler_) handler_->GetGold();
    }
    static void GetDaimond() {
        if (handler_) handler_->GetDaimond();
    }
    static void SkipMission() {
        if (handler_) handler_->SkipMission();
    }
    static void DoubleRewards() {
        if (handler_) handler_->DoubleRewards();
    }

private:
    static inline Handler* handler_ = nullptr;
};
