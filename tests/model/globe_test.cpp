/*
 * Checks the values a default-built globe starts with: empty strings and lists, ad_int at -1,
 * int_rizhi at 0 and ten thresholds at 8.
 */
#include "model/globe.hpp"

#include <gtest/gtest.h>

namespace pq::model {
namespace {

TEST(Globe, StartsSignedOutWithNothingPendingAndDefaultThresholds) {
    const globe state;
    EXPECT_TRUE(state.sjs.empty());
    EXPECT_TRUE(state.szzz.empty());
    EXPECT_TRUE(state.name.empty() && state.password.empty() && state.username.empty() &&
                state.storeid.empty());

    EXPECT_FALSE(state.ad_set_up);
    // Starts at -1, so a later 0 can be told apart from the untouched state.
    EXPECT_EQ(state.ad_int.load(), -1);
    EXPECT_TRUE(state.ad_string.empty());
    EXPECT_EQ(state.int_rizhi, 0);

    // One loop covers the ten thresholds. A mismatch prints the wrong value, but not which
    // threshold held it.
    for (int threshold : {state.sz_atk, state.sz_hp, state.sz_sudu, state.sz_mat, state.sz_def,
                          state.sz_mianshang, state.sz_fabao, state.sz_fanji, state.sz_bx, state.sz_fq}) {
        EXPECT_EQ(threshold, 8);
    }

    EXPECT_TRUE(state.battle_ss_log.empty() && state.rizhi.empty() && state.liaotian.empty() &&
                state.lt_id.empty() && state.jy_id.empty());
    EXPECT_TRUE(state.list_text.empty() && state.list_battle.empty() && state.list_baoxiang.empty() &&
                state.list_button_rizhi.empty() && state.list_button_rizhi_dis.empty());
}

}  // namespace
}  // namespace pq::model
