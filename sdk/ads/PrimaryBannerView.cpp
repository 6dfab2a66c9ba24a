/*
 * Gives the game a handle on one banner, backed by a shared state and a strip that draws it. The
 * view's methods only write the state, which the strip follows by itself, and loads report through
 * the network thread. Destroy ends the view for good; later calls to load, show, hide or move it
 * do nothing.
 */
#include "sdk/ads/PrimaryBannerView.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"

namespace sdk {

namespace {

BannerAnchor AnchorOf(AdPosition p) {
    switch (p) {
    case AdPosition::Top:
        return BannerAnchor::Top;
    case AdPosition::Bottom:
        return BannerAnchor::Bottom;
    case AdPosition::TopLeft:
        return BannerAnchor::TopLeft;
    case AdPosition::TopRight:
        return BannerAnchor::TopRight;
    case AdPosition::BottomLeft:
        return BannerAnchor::BottomLeft;
    case AdPosition::BottomRight:
        return BannerAnchor::BottomRight;
    case AdPosition::Center:
        break;
    }
    return BannerAnchor::Center;
}

// The inverse of AnchorOf, so position() returns what was last set.
AdPosition PositionOf(BannerAnchor a) {
    switch (a) {
    case BannerAnchor::Top:
        return AdPosition::Top;
    case BannerAnchor::Bottom:
        return AdPosition::Bottom;
    case BannerAnchor::TopLeft:
        return AdPosition::TopLeft;
    case BannerAnchor::TopRight:
        return AdPosition::TopRight;
    case BannerAnchor::BottomLeft:
        return AdPosition::BottomLeft;
    case BannerAnchor::BottomRight:
        return AdPosition::BottomRight;
    case BannerAnchor::Center:
        break;
    }
    return AdPosition::Center;
}

} // namespace

PrimaryBannerView::PrimaryBannerView(std::string unitId, AdSize size, AdPosition position)
    : unit_(std::move(unitId)), size_(size), state_(std::make_shared<BannerState>()) {
    // Set before the strip is created, as Create places it at once.
    state_->anchor = int(AnchorOf(position));
    // Anything taller than 50 counts as a rectangle: 300x250 is labelled "Test ad - medium
    // rectangle 300x250".
    const bool rectangle = size.height > AdSize::Banner().height;
    const std::string label = std::string("Test ad - ") + (rectangle ? "medium rectangle" : "banner") + " " +
                              std::to_string(size.width) + "x" + std::to_string(size.height);
    // Without an engine the view still works on its state, only with no strip.
    if (engine::Engine::currentOrNull())
        strip_ = BannerStrip::Create(rectangle ? "AdBannerRectangle" : "AdBanner", label,
                                     {float(size.width), float(size.height)}, state_);
}

PrimaryBannerView::~PrimaryBannerView() {
    Destroy();
}

void PrimaryBannerView::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    // The task gets copies and not the view itself, so the view may be destroyed while the load
    // waits. The event copies share their handler lists, so handlers added before the answer are
    // still called.
    std::shared_ptr<BannerState> state = state_;
    NetworkEvent<> loaded = OnBannerAdLoaded;
    NetworkEvent<AdError> failed = OnBannerAdLoadFailed;
    PrimaryAdNetwork::thread().Schedule(PrimaryAdNetwork::settings().loadDelay, [state, loaded, failed] {
        if (PrimaryAdNetwork::DrawFill()) {
            // Set before the event, so a handler already finds the banner loaded.
            state->loaded = true;
            loaded.Raise();
        } else {
            failed.Raise(AdError{3, "No fill."});
        }
    });
}

void PrimaryBannerView::Show() {
    if (!destroyed_) state_->shown = true;
}

void PrimaryBannerView::Hide() {
    if (!destroyed_) state_->shown = false;
}

void PrimaryBannerView::SetPosition(AdPosition position) {
    if (!destroyed_) state_->anchor = int(AnchorOf(position));
}

// Runs once, whether called directly or by the destructor. The state object is kept, so
// position(), shown() and loaded() can still be asked afterwards.
void PrimaryBannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    state_->shown = false;
    if (engine::Engine::currentOrNull())
        if (BannerStrip* s = strip_.get()) engine::Destroy(s->gameObject());
    strip_ = nullptr;
}

AdPosition PrimaryBannerView::position() const {
    return PositionOf(BannerAnchor(state_->anchor.load()));
}

bool PrimaryBannerView::shown() const {
    return state_->shown;
}

bool PrimaryBannerView::loaded() const {
    return state_->loaded;
}

} // namespace sdk
