// The player's health as the creatures strike it: armour takes its share with the fractions kept
// across strikes, every strike is reported, and the fall to zero ends in one death at zero.
#include "packages/creature/PlayerHealth.h"

#include "tests/engine/EngineFixture.h"

#include <vector>

namespace engine::test {
namespace {

// Checks how strikes turn into lost health, events and death. Make creates a player with a given
// maximum and damage reduction, where a reduction of 0.25 lets 75 percent of a strike through. The
// tests then call TakeDamage directly and read currentHealth or what the subscribed handlers
// recorded.
class PlayerHealthTest : public EngineTest {
protected:
    creature::PlayerHealth* Make(int maxHealth, float reduction) {
        auto* health = GameObject::Create("Player")->AddComponent<creature::PlayerHealth>();
        health->maxHealth = maxHealth;
        // Both fields are set before the first frame, so that the component starts out with health
        // equal to this maximum.
        health->damageReduction = reduction;
        Frames(1);
        return health;
    }
};

TEST_F(PlayerHealthTest, ArmourTakesItsShareAndTheFractionsAddUpAcrossStrikes) {
    struct Case {
        float reduction;
        std::vector<int> strikes;
        int healthLeft;
    } cases[] = {
        {0.0f, {10, 10, 10}, 70},
        // 7.5 + 7.5 + 7.5 + 7.5 = 30 taken, not 4 × 7.
        {0.25f, {10, 10, 10, 10}, 70},
        // 3 × 0.3 = 0.9: nothing yet; the fourth strike brings the sum to 1.2.
        {0.7f, {1, 1, 1}, 100},
        {0.7f, {1, 1, 1, 1}, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "reduction " << c.reduction << ", " << c.strikes.size() << " strikes");
        creature::PlayerHealth* health = Make(100, c.reduction);
        EXPECT_EQ(health->currentHealth, 100) << "it starts at its maximum";
        for (int strike : c.strikes)
            health->TakeDamage(strike);
        EXPECT_EQ(health->currentHealth, c.healthLeft);
        // Each case gets a player of its own, because a fraction carried over from the last case
        // would shift the result.
        Destroy(health->gameObject());
        Frames(1);
    }
}

TEST_F(PlayerHealthTest, EveryStrikeIsReportedAndTheFatalOneEndsAtZeroWithADeath) {
    creature::PlayerHealth* health = Make(30, 0.0f);
    std::vector<int> damaged, shown;
    int deaths = 0;
    health->onDamaged.Subscribe("damaged", [&](int amount) { damaged.push_back(amount); });
    health->onHealthChanged.Subscribe("shown", [&](int current, int starting) {
        shown.push_back(current);
        // The second argument stays at the starting health of 30 while the first one falls.
        EXPECT_EQ(starting, 30);
    });
    health->onDeath.Subscribe("death", [&] { ++deaths; });

    health->TakeDamage(20);
    EXPECT_FALSE(health->isDead());
    EXPECT_EQ(deaths, 0);
    health->TakeDamage(25);
    EXPECT_TRUE(health->isDead());
    EXPECT_EQ(health->currentHealth, 0) << "health does not go below zero";
    EXPECT_EQ(deaths, 1);
    // The handler gets the full strike: 25 is reported although only 10 health was left to lose.
    EXPECT_EQ(damaged, (std::vector<int>{20, 25}));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 10);
    EXPECT_EQ(shown.back(), 0) << "the last health shown is zero, not below";

    health->TakeDamage(5);
    EXPECT_EQ(deaths, 1) << "a strike on the fallen is no second death";
    // Once dead, a strike raises neither event, so the list still holds just the 20 and the 25.
    EXPECT_EQ(damaged.size(), 2u);
}

} // namespace
} // namespace engine::test
