// The one computation of a fighter's stats, from the shipped numbers.
#include <gtest/gtest.h>

#include "server/game/fighter_stats.hpp"
#include "server/settings.hpp"

namespace pq::server {
namespace {

// Loaded once, before any test runs, from the default content directory. The expected numbers
// below rest on that content, so changing it can change them.
const Content content = load_content(ServerSettings().content_dir);

// Builds a worn piece of kind 0 with attack as the only stat set here; the defaults leave it
// unimproved and without a mutation.
Piece weapon(std::int64_t attack, int enhancement = 0, int rank = 0, int mutation = 0) {
    Piece piece;
    piece.kind = 0;
    piece.worn = 1;
    piece.stats[Stat::attack] = attack;
    piece.enhancement = enhancement;
    piece.rank = rank;
    piece.mutation = mutation;
    return piece;
}

TEST(FighterStats, EachSourceAddsWhatItsRulesSay) {
    FighterInputs in;
    in.level = 10;
    const FighterStats bare = compute_fighter(content, in);
    EXPECT_EQ(bare.stats[Stat::health], 500 + 60 * 10);
    EXPECT_EQ(bare.stats[Stat::attack], 50 + 6 * 10);
    EXPECT_EQ(bare.crit_per_mille, 50);

    // Each expected value is the whole stat, not the gain: a fruit raise gives 10 strength at 4
    // attack each, so 110 + 40 = 150. Fractions are dropped: the improved weapon gives 100 × 1.30
    // × 1.16 = 150.8, counted as 150, for 260.
    const struct {
        const char* what;
        std::function<void(FighterInputs&)> change;
        Stat stat;
        std::int64_t expected;
    } cases[] = {
        {"a point of strength: 4 attack", [](FighterInputs& i) { i.progress.points[0] = 1; }, Stat::attack, 114},
        {"a point of agility: 100 health", [](FighterInputs& i) { i.progress.points[1] = 1; }, Stat::health, 1200},
        {"a point of agility: 2 defence", [](FighterInputs& i) { i.progress.points[1] = 1; }, Stat::defence, 42},
        {"a point of intelligence: 8 magic", [](FighterInputs& i) { i.progress.points[2] = 1; }, Stat::magic, 98},
        {"a fruit raise: 10 strength", [](FighterInputs& i) { i.progress.fruit_raises[0] = 1; }, Stat::attack, 150},
        {"a worn weapon", [](FighterInputs& i) { i.worn = {weapon(100)}; }, Stat::attack, 210},
        {"+5 and rank 2: ×1.30 ×1.16", [](FighterInputs& i) { i.worn = {weapon(100, 5, 2)}; }, Stat::attack, 260},
        {"a worn skin's speed", [](FighterInputs& i) { i.skin[Stat::speed] = 25; }, Stat::speed, 135},
        {"a skin under a two-star hero: (1100 + 100) × 1.03",
         [](FighterInputs& i) {
             // The skin is added before the hero's percentage; the other way round the result
             // would be 1133 + 100 = 1233.
             i.skin[Stat::health] = 100;
             i.hero = Hero{1, 4, 1, 1};
         },
         Stat::health, 1236},
        {"a two-star hero: +3%", [](FighterInputs& i) { i.hero = Hero{1, 4, 1, 1}; }, Stat::health, 1133},
        {"a two-star attack hero: +3% +3%", [](FighterInputs& i) { i.hero = Hero{1, 4, 1, 1}; }, Stat::attack, 116},
        {"a hero of the profession's element: +10% more",
         [](FighterInputs& i) {
             i.profession = 0;
             i.hero = Hero{1, 4, 0, 1};
         },
         Stat::health, 1221},
    };
    for (const auto& c : cases) {
        // A copy per case keeps one case's change out of the next.
        FighterInputs changed = in;
        c.change(changed);
        EXPECT_EQ(compute_fighter(content, changed).stats[c.stat], c.expected) << c.what;
    }
}

TEST(FighterStats, SkillsCritAndMutationsGoToTheirOwnTotals) {
    FighterInputs in;
    in.level = 1;
    in.progress.points[0] = 1000;  // far past the crit cap
    in.profession = 2;
    in.hero = Hero{1, 2, 2, 1};  // 云雷, thunder, three stars: T = 6
    // Mutation numbers run in groups of four: 8 is the last of the second group and 13 the first
    // of the fourth, so the totals appear at indexes 1 and 3 of mutation_percent.
    in.worn = {weapon(1, 0, 0, 8), weapon(1, 0, 0, 13)};  // ultimate burst, low bleed
    const FighterStats stats = compute_fighter(content, in);
    EXPECT_EQ(stats.crit_per_mille, 750);
    EXPECT_EQ(stats.crit_damage_per_mille, 1500 + 2000);
    EXPECT_EQ(stats.element, 2);
    EXPECT_EQ(stats.element_damage_percent, 60);  // 10% × T, its element is the profession's
    EXPECT_EQ(stats.mutation_percent, (std::array<int, 4>{0, 15, 0, 3}));

    // Only the profession changes; the hero's element no longer matches it, and the bonus falls
    // from 60 to 0.
    in.profession = 1;
    EXPECT_EQ(compute_fighter(content, in).element_damage_percent, 0);
}

}  // namespace
}  // namespace pq::server
