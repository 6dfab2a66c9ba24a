#include "state/CoinManager.h"
#include "state/DiamondManager.h"

#include "engine/runtime/Objects.h"
#include "state/GlobalValue.h"
#include "tests/GameFixture.h"

using namespace engine;

namespace {

// The two wallets differ only in names; each test runs for both.
struct Coins {
    using Wallet = CoinManager;
    static int Get(Wallet* w) { return w->Coin(); }
    static void Set(Wallet* w, int v) { w->SetCoin(v); }
    static auto& Changed(Wallet* w) { return w->CoinChanged; }
    static int Stored() { return GlobalValue::TotalCoins(); }
    static void Store(int v) { GlobalValue::SetTotalCoins(v); }
};
struct Diamonds {
    using Wallet = DiamondManager;
    static int Get(Wallet* w) { return w->Diamond(); }
    static void Set(Wallet* w, int v) { w->SetDiamond(v); }
    static auto& Changed(Wallet* w) { return w->DiamondChanged; }
    static int Stored() { return GlobalValue::TotalDiamonds(); }
    static void Store(int v) { GlobalValue::SetTotalDiamonds(v); }
};

// A balance label: records every balance it is told.
class Label final : public Behaviour {
    KES_COMPONENT(Label, Behaviour)
public:
    void Show(int balance) { seen.push_back(balance); }
    std::vector<int> seen;
};

template <class Currency> class WalletTest : public GameFixture {
protected:
    using Wallet = typename Currency::Wallet;
    Wallet* MakeWallet(const std::string& name) { return GameObject::Create(name)->AddComponent<Wallet>(); }
    Label* Subscribe(Wallet* wallet, const std::string& name) {
        Label* label = GameObject::Create(name)->AddComponent<Label>();
        Currency::Changed(wallet).Subscribe(label, &Label::Show);
        return label;
    }
};

using Currencies = ::testing::Types<Coins, Diamonds>;
TYPED_TEST_SUITE(WalletTest, Currencies);

TYPED_TEST(WalletTest, LoadsTheStoredBalanceAndWritesEveryChangeThrough) {
    using C = TypeParam;
    C::Store(70);
    auto* wallet = this->MakeWallet("Wallet");
    EXPECT_EQ(C::Get(wallet), 70);

    C::Set(wallet, 90); // no subscriber yet: stored, nothing raised
    EXPECT_EQ(C::Stored(), 90);
    Label* label = this->Subscribe(wallet, "Label");
    C::Set(wallet, C::Get(wallet) - 15);
    C::Set(wallet, C::Get(wallet)); // the same value is still announced
    EXPECT_EQ(C::Stored(), 75);
    EXPECT_EQ(label->seen, (std::vector<int>{75, 75}));

    // A wallet made later starts from the latest balance; negative balances are kept as given.
    C::Set(wallet, -5);
    EXPECT_EQ(C::Get(this->MakeWallet("Later")), -5);
}

TYPED_TEST(WalletTest, TwoLiveWalletsShareOneBalanceAndBothAnnounceEveryChange) {
    using C = TypeParam;
    C::Store(100);
    auto* menu = this->MakeWallet("MenuWallet");
    auto* hud = this->MakeWallet("HudWallet");
    Label* menuLabel = this->Subscribe(menu, "MenuLabel");
    Label* hudLabel = this->Subscribe(hud, "HudLabel");

    C::Set(menu, C::Get(menu) + 10);
    C::Set(hud, C::Get(hud) + 5); // starts from 110, not from the 100 it loaded
    EXPECT_EQ(C::Stored(), 115);
    EXPECT_EQ(C::Get(menu), 115);
    EXPECT_EQ(menuLabel->seen, (std::vector<int>{110, 115}));
    EXPECT_EQ(hudLabel->seen, (std::vector<int>{110, 115}));

    // Once the HUD's wallet is gone, changes reach only the live wallet's subscribers.
    Destroy(hud->gameObject());
    this->Frames(1);
    C::Set(menu, C::Get(menu) - 15);
    EXPECT_EQ(menuLabel->seen.back(), 100);
    EXPECT_EQ(hudLabel->seen.size(), 2u);
}

} // namespace
