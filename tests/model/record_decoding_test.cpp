/*
 * Checks the decoders that turn one record's text into a struct. Most records are a single piece
 * with fields split at "[", two arrive as separate parts of a line, and a battle action nests both
 * forms with "]" between its pieces. Unreadable input throws a DecodeError that names the record,
 * the field, the kind of problem and the text found.
 */
#include "model/record_decoding.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/decode_error.hpp"

namespace pq::model {
namespace {

using Problem = DecodeError::Problem;

// Within each numeric record the values all differ, so two fields read in the wrong order show up
// as a mismatch. Negative numbers are accepted.
TEST(RecordDecoding, EachRecordReadsItsFieldsInWireOrder) {
    EXPECT_EQ(decode_wuqi("11[25[1[-3[4[2[0[7"),
              (wuqi{.id = 11, .level = 25, .suo = 1, .shiyong = -3, .pz = 4, .wid = 2,
                    .bangding = 0, .qianghua = 7}));
    EXPECT_EQ(decode_wupin("5[7[120[1[20[300"),
              (wupin{.id = 5, .wid = 7, .count = 120, .bangding = 1, .jcount = 20, .jiage = 300}));
    EXPECT_EQ(decode_wupin_jy("8[3[10[2500[-4"),
              (wupin_jy{.id = 8, .wid = 3, .jcount = 10, .jiage = 2500, .aid = -4}));
    // Kind first, identifier last.
    EXPECT_EQ(decode_juese("3[2[77"), (juese{.id = 77, .xingxing = 2, .jid = 3}));
    // Only "[" separates fields, so the space inside the name is kept.
    EXPECT_EQ(decode_pifu("6[烈焰 战甲[2"), (pifu{.id = 6, .pname = "烈焰 战甲", .shiyong = 2}));
    // On the wire the name comes before the grade, while the struct lists pz before name.
    EXPECT_EQ(decode_tian("9[北山灵矿[1"), (tian{.id = 9, .pz = 1, .name = "北山灵矿"}));
    EXPECT_EQ(decode_chengc("4[洛阳"), (chengc{.id = 4, .cname = "洛阳"}));
}

TEST(RecordDecoding, TextFieldsAreTakenVerbatimAndExtraFieldsIgnored) {
    // Nothing between the two brackets is an empty name, not a missing field.
    EXPECT_EQ(decode_pifu("6[[0"), (pifu{.id = 6, .pname = "", .shiyong = 0}));
    EXPECT_EQ(decode_chengc("4[ 洛阳 "), (chengc{.id = 4, .cname = " 洛阳 "}));
    EXPECT_EQ(decode_juese("3[2[77[extra[99"), (juese{.id = 77, .xingxing = 2, .jid = 3}));
    // The ninth field is ignored, and the eighth is still read as qianghua.
    EXPECT_EQ(decode_wuqi("1[2[3[4[5[6[7[8[9").qianghua, 8);
}

TEST(RecordDecoding, ShortSkinFormLeavesTheWearerUnset) {
    EXPECT_EQ(decode_pifu_short("7[青衫"), (pifu{.id = 7, .pname = "青衫", .shiyong = 0}));
    // A wearer sent anyway is beyond the short form and ignored.
    EXPECT_EQ(decode_pifu_short("7[青衫[2").shiyong, 0);
}

// The first part is the reply type, so the record's fields start at part 1.
TEST(RecordDecoding, RecordsCarriedAsSeparateParts) {
    const std::vector<std::string_view> added = {"pifu_add", "9", "新皮"};
    EXPECT_EQ(decode_pifu_add(added), (pifu{.id = 9, .pname = "新皮", .shiyong = 0}));

    const std::vector<std::string_view> found = {"kuang_cj", "4", "灵矿", "2"};
    EXPECT_EQ(decode_kuang_cj(found), (tian{.id = 4, .pz = 2, .name = "灵矿"}));

    const std::vector<std::string_view> short_mine = {"kuang_cj", "4", "灵矿"};
    try {
        decode_kuang_cj(short_mine);
        FAIL() << "a mine without its grade decoded";
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.field(), "pz");
        EXPECT_EQ(error.problem(), Problem::missing);
        // The message joins the parts with "|" again, so it quotes the whole line and not just the
        // piece that fell short.
        EXPECT_STREQ(error.what(), "tian.pz is missing in \"kuang_cj|4|灵矿\"");
    }
}

// One bad record with the error it must raise. For a malformed number, found is the text of that
// field; for a missing field there is no such text, so found is the whole record.
struct Failure {
    std::string_view what;
    std::function<void()> decode;
    std::string_view record;
    std::string_view field;
    Problem problem;
    std::string_view found;
};

// "1[2" ends before the third field, suo, so that field is missing. An empty record still has one
// field, an empty one, so its first number is malformed rather than missing. 2147483648 is one
// more than a 32-bit int can hold.
TEST(RecordDecoding, UnreadableRecordsThrowNamingRecordFieldAndText) {
    const std::vector<Failure> failures = {
        {"word for a number", [] { decode_wuqi("1[2[x[0[0[0[0[0"); }, "wuqi", "suo",
         Problem::not_integer, "x"},
        {"too few fields", [] { decode_wuqi("1[2"); }, "wuqi", "suo", Problem::missing, "1[2"},
        {"empty part", [] { decode_juese(""); }, "juese", "jid", Problem::not_integer, ""},
        {"empty last field", [] { decode_juese("3[2["); }, "juese", "id", Problem::not_integer, ""},
        {"past 32 bits", [] { decode_wupin("1[2[2147483648[0[0[0"); }, "wupin", "count",
         Problem::not_integer, "2147483648"},
        {"fraction for an integer", [] { decode_wupin_jy("1[2[3[4.5[6"); }, "wupin_jy", "jiage",
         Problem::not_integer, "4.5"},
        {"padded number", [] { decode_tian("1[矿[ 2"); }, "tian", "pz", Problem::not_integer, " 2"},
        {"skin without name", [] { decode_pifu("5"); }, "pifu", "pname", Problem::missing, "5"},
        {"city id not a number", [] { decode_chengc("x[城"); }, "chengc", "id",
         Problem::not_integer, "x"},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        try {
            // The decoded record is of no interest here, since coming back at all is the failure.
            failure.decode();
            ADD_FAILURE() << "decoded without error";
        } catch (const DecodeError& error) {
            EXPECT_EQ(error.record(), failure.record);
            EXPECT_EQ(error.field(), failure.field);
            EXPECT_EQ(error.problem(), failure.problem);
            EXPECT_EQ(error.found(), failure.found);
            const std::string message = error.what();
            // The text must hold the record and field joined by a dot, such as "wuqi.suo", and
            // below it the text found, in quotes.
            EXPECT_NE(message.find(std::string(failure.record) + "." + std::string(failure.field)),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find("\"" + std::string(failure.found) + "\""), std::string::npos)
                << message;
        }
    }
}

// The fourth part splits at "]" into six pieces: "12[30", "0.5", "0.25[0", "1", "-35" and "4[6".
// Pieces that hold "[" lists stay as text for later, and the others become numbers. 0.5 has an
// exact float value, so comparing with == is sound.
TEST(BattleActionDecoding, ReadsSubjectTargetsAndTheSixPiecesOfTheAction) {
    const std::vector<std::string_view> parts = {"bat_s", "0", "2[3", "12[30]0.5]0.25[0]1]-35]4[6"};
    const ss_bat_log action = decode_bat_s(parts);
    EXPECT_EQ(action, (ss_bat_log{.subject = 0, .targer = "2[3", .sh = "12[30", .subject_bfb = 0.5f,
                                  .target_bfb = "0.25[0", .cri = 1, .rehp = -35, .mat_sh = "4[6"}));

    // start_action copies the eight decoded fields and adds two counters at zero and the state
    // "start".
    const ss_act_log playing = start_action(action);
    EXPECT_EQ(playing, (ss_act_log{.subject = 0, .targer = "2[3", .sh = "12[30", .subject_bfb = 0.5f,
                                   .target_bfb = "0.25[0", .cri = 1, .rehp = -35, .mat_sh = "4[6",
                                   .h_sz = 0, .q_sz = 0, .zt = "start"}));
}

TEST(BattleActionDecoding, UnreadableActionsThrow) {
    struct Case {
        std::vector<std::string_view> parts;
        std::string_view field;
        Problem problem;
    };
    // A closing "]" matters: "1]1]0]0]0" has five pieces and lacks mat_sh, while one more "]"
    // supplies an empty sixth piece. A decimal needs a point, so "0,5" is refused.
    const std::vector<Case> cases = {
        {{"bat_s", "a", "2", "1]1]0]0]0]"}, "subject", Problem::not_integer},
        {{"bat_s", "0"}, "targer", Problem::missing},
        {{"bat_s", "0", "2"}, "sh", Problem::missing},
        {{"bat_s", "0", "2", "1]1]0]0]0"}, "mat_sh", Problem::missing},
        {{"bat_s", "0", "2", "1]0,5]0]0]0]"}, "subject_bfb", Problem::not_decimal},
        {{"bat_s", "0", "2", "1]1]0]crit]0]"}, "cri", Problem::not_integer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field));
        try {
            decode_bat_s(c.parts);
            ADD_FAILURE() << "decoded without error";
        } catch (const DecodeError& error) {
            EXPECT_EQ(error.record(), "ss_bat_log");
            EXPECT_EQ(error.field(), c.field);
            EXPECT_EQ(error.problem(), c.problem);
        }
    }
}

}  // namespace
}  // namespace pq::model
