// Replies a fuzzer would send to every handler of these screens: the handler stops where
// it cannot read, the overlay says which reply failed, nothing crashes, and the reply after
// it still runs. Numbers outside their tables and lists longer than the slots are readable
// replies: the steps that need them do nothing, without the overlay.
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "economy/ids.hpp"

namespace pq::heroes {
namespace {

// Feeds the screens a table of odd replies and checks that each is either reported or passed over.
// Every row is delivered together with a good gold reply, whose label proves that handling went
// on. The rows run one after another on the same screens, so each meets whatever state the rows
// before it left behind. The second test turns this round: its replies are readable, and the
// selection they apply to is what lies out of range.
struct Malformed {
    std::string reply;
    bool unreadable;  ///< the handler stops and the overlay shows it
};

// Puts a bar before each copy and none after the last, so two copies of "a" give "type|a|a". A
// reply that must end in a bar gets it from the caller, as the long getwuqi row does.
std::string repeated(std::string_view type, std::string_view part, int times) {
    std::string line(type);
    for (int k = 0; k < times; ++k) line.append("|").append(part);
    return line;
}

// Many rows sit on the edge of a type. 2147483648 and 99999999999 do not fit a 32-bit int and
// count as unreadable, while 2147483647 and -2147483648 are read. 1e39 and 1e40 are past the
// largest float, about 3.4e38.
std::vector<Malformed> malformed_replies() {
    return {
        // The roster.
        {"get_juese|3[x[77", true},
        {"get_juese|3[2", true},
        {"get_juese|3[2[99999999999", true},
        {"get_juese|-5[-1[-9", false},
        {repeated("get_juese", "27[9[5", 60), false},
        {"shangzheng", true},
        {"shangzheng|a|b", true},
        {"shangzheng|1|2147483648", true},
        {"shangzheng|-7|-9", false},
        {"shengxing_send|anything", false},
        {"zhuanhuang_send", true},
        // The attribute sheet, the bonus and the level.
        {"genggai_zhiye", true},
        {"genggai_zhiye|风", true},
        {"genggai_zhiye|4294967296", true},
        {"genggai_zhiye|-1", false},
        {"get_add_sanwei", true},
        {"get_add_sanwei|5.0%", true},
        {"get_add_sanwei|1e40", true},
        {"get_add_sanwei|-3", false},
        {"get_shuxing", true},
        {"get_shuxing|a|b|c|d|e|f|g", true},
        {"get_chongwu|x", true},
        {"now_jy|1|x|3", true},
        {"now_jy|1|100", true},
        {"now_jy|1|1e39|3", true},
        {"now_jy|1|-100|-3", false},
        // The equipment page and its detail.
        {"getwuqi|1[2[3|", true},
        {"getwuqi|1[2[3[4[5[6[7[x|", true},
        {"getwuqi|1[99999999999[0[0[0[0[0[0|", true},
        {"getwuqi|1[-50[0[-9[-1[-3[0[-2|2[2147483647[0[-2147483648[9[7[0[2147483647|", false},
        {repeated("getwuqi", "5[5[0[0[1[1[1[1", 60) + "|", false},
        {"wuqi_add", true},
        {"wuqi_add|1[2", true},
        {"wq_sl", true},
        {"wq_sl|many", true},
        {"wq_sl|99999999999", true},
        {"wuqiXq|1|2|3", true},
        {"wuqiXq|1|2|3|4|5|x||0", true},
        {"wuqiXq|1|2|3|4|5|0|a]b|0", true},
        {"wuqiXq|1|2|3|4|5|0||0|1|2|3", true},
        {"wuqiXq|1|2|3|4|5|-1|-2]9]4|0", false},
        {"chuanxie|extra", false},
        {"suoding", true},
        {"suoding|x", true},
        {"qianghua", false},
        {"shengjie", false},
        {"get_bianyi2|1", true},
        {"get_bianyi2|x|1", true},
        {"get_bianyi2|1|99999999999", true},
        {"get_bianyi2|-3|40", false},
        {"xilian|1", true},
        {"xilian|1|y", true},
        {"tihuan|1", true},
        {"tihuan|-1|17", false},
        {"chushou", false},
        {"wuqi_fenjie", false},
        // The backpack.
        {"get_wupin|1[2[3", true},
        {"get_wupin|1[2[x[0[0[0", true},
        {"get_wupin|1[-3[-5[0[0[0", false},
        {repeated("get_wupin", "1[99[2147483647[0[0[0", 50), false},
        {"wupin_add", true},
        {"wupin_add|1[2[3[4[5[x", true},
        {"wupin_add2|10|0", true},
        {"wupin_add2|10|0|x", true},
        {"wupin_jian|10", true},
        {"wupin_jian|10|0|99999999999", true},
        {"wupin_jian2|10|0|3", true},
        {"wupin_jian2|-10|-1|-3|-4", false},
        {"get_beibao|1|2|3|4", true},
        {"get_beibao|1|2|3|4|x", true},
        // The economy's pushes.
        {"jb", true},
        {"jb_b", true},
        {"shuangbei", true},
        {"jy", true},
        {"chongzhi|extra", false},
        {"get_ggt|10", true},
        {"get_ggt|10|x", true},
    };
}

class MalformedRepliesTest : public app::test_support::FeatureTest {
protected:
    MalformedRepliesTest() {
        // Two heroes, two pieces and two items, so that handlers reaching for an entry find one.
        receive({"get_juese|0[0[11|1[2[12", "getwuqi|7[37[0[0[4[0[0[0|8[5[0[1[1[0[1[0|",
                 "get_wupin|1[10[5[0[0[0|2[7[3[1[0[0"});
        // Replies such as chuanxie or chushou name no piece and depend on the current selection,
        // so one is made before the table runs.
        heroes.equipment.ask_detail(0);
        sent();
    }
};

TEST_F(MalformedRepliesTest, EveryHandlerStopsWhereItCannotReadAndTheNextReplyRuns) {
    // A new number for each row: a gold label left over from the row before cannot pass for this
    // one.
    int probe = 0;
    for (const Malformed& c : malformed_replies()) {
        // The repeated rows run to hundreds of characters, so the trace keeps the first 80.
        SCOPED_TRACE(c.reply.substr(0, 80));
        // An overlay left by an unreadable row would fail the next readable one.
        clear_overlay();
        const std::string next = "jb_b|" + std::to_string(++probe);
        receive({c.reply, next});
        EXPECT_EQ(label(economy::gold_label), std::to_string(probe)) << "the reply after it ran";
        // For a bare type such as "jb", find returns npos and substr keeps the whole string.
        const std::string type = c.reply.substr(0, c.reply.find('|'));
        if (c.unreadable) {
            // Must be an ASSERT, because the next line dereferences the overlay.
            ASSERT_TRUE(overlay());
            // The closing quote matters: without it, a message about jb_b would also satisfy the
            // row for jb.
            EXPECT_NE(overlay()->find("reply \"" + type + "\""), std::string::npos) << *overlay();
        } else {
            // The message after << is evaluated only on failure, when there is an overlay to
            // dereference.
            EXPECT_FALSE(overlay()) << *overlay();
        }
    }
}

TEST_F(MalformedRepliesTest, SelectionsOutsideTheirListsMakeTheRepliesAboutThemChangeNothing) {
    // A copy, not a reference, so it still holds the pieces as they were after the replies have
    // run.
    const auto pieces = heroes.equipment.list_wuqi;
    // With two pieces loaded, 2 is the first index past the end; 2147483647 is the largest int,
    // where adding one would overflow.
    for (int selection : {-1, 2, 2147483647}) {
        heroes.equipment.int_wuqi = selection;
        receive({"chuanxie", "suoding|1", "qianghua", "xilian|3|1", "chushou", "wuqi_fenjie",
                 "wuqiXq|1|2|3|4|5|0||0"});
        EXPECT_EQ(heroes.equipment.list_wuqi, pieces) << selection;
    }
    EXPECT_FALSE(overlay());
}

}  // namespace
}  // namespace pq::heroes
