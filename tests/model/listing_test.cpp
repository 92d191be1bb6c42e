/*
 * Checks how a split reply line fills a list of records. A listing tells decode_listing which
 * parts to read and how to decode them, and another form takes the range and the decoder directly.
 * The list is emptied first and then filled in the order of the parts. The parts are views, so the
 * reply text has to outlive the decoding.
 */
#include "model/listing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "net/wire.hpp"

namespace pq::model {
namespace {

// The two pieces differ in all eight fields, so a swapped or repeated record fails the comparison.
constexpr std::string_view piece_a = "1[25[0[0[4[0[0[3";
constexpr std::string_view piece_b = "2[95[1[2[1[3[1[0";

// Views into `line`: callers keep the text alive while the parts are in use.
std::vector<std::string_view> parts_of(std::string_view line) { return net::split(line, net::field_separator); }

TEST(Listing, EquipmentListingNeverReadsItsLastPart) {
    std::vector<wuqi> list;

    // The closing "|" adds an empty fourth part. That is the one left out, so both pieces are
    // read.
    const std::string with_tail = "getwuqi|" + std::string(piece_a) + "|" + std::string(piece_b) + "|";
    decode_listing(listing::getwuqi, parts_of(with_tail), list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], decode_wuqi(piece_a));
    EXPECT_EQ(list[1], decode_wuqi(piece_b));

    // Without the closing "|" the second piece is itself the last part and is left out, which
    // leaves one record.
    const std::string without_tail = "getwuqi|" + std::string(piece_a) + "|" + std::string(piece_b);
    decode_listing(listing::getwuqi, parts_of(without_tail), list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], decode_wuqi(piece_a));

    // The last part is not read at all, so whatever it holds cannot fail the listing.
    decode_listing(listing::getwuqi, parts_of("getwuqi|" + std::string(piece_a) + "|garbage"), list);
    EXPECT_EQ(list.size(), 1u);

    // With the type alone there is nothing to read, but the record from the call before is still
    // removed.
    decode_listing(listing::getwuqi, parts_of("getwuqi"), list);
    EXPECT_TRUE(list.empty());
}

TEST(Listing, OtherListingsReadEveryPartAfterTheType) {
    std::vector<juese> heroes{juese{.id = 1}, juese{.id = 2}, juese{.id = 3}};
    decode_listing(listing::get_juese, parts_of("get_juese|3[2[77|0[0[78"), heroes);
    ASSERT_EQ(heroes.size(), 2u) << "the list is emptied before it is refilled";
    // The wire order is jid, xingxing, id, so "3[2[77" gives id 77.
    EXPECT_EQ(heroes[0], (juese{.id = 77, .xingxing = 2, .jid = 3}));
    EXPECT_EQ(heroes[1], (juese{.id = 78, .xingxing = 0, .jid = 0}));

    decode_listing(listing::get_juese, parts_of("get_juese"), heroes);
    EXPECT_TRUE(heroes.empty());

    for (const auto* market : {&listing::get_jiaoyi2, &listing::get_jiaoyi3}) {
        SCOPED_TRACE(std::string(market->reply));
        std::vector<wuqi> offers;
        // The type is "x" for both listings, which shows that decoding does not compare it with
        // the listing's reply name.
        decode_listing(*market, parts_of("x|" + std::string(piece_a) + "|" + std::string(piece_b)), offers);
        EXPECT_EQ(offers.size(), 2u);
    }

    std::vector<pifu> devourable;
    decode_listing(listing::pifu_tunshi, parts_of("pifu_tunshi|7[青衫|8[赤袍"), devourable);
    ASSERT_EQ(devourable.size(), 2u);
    EXPECT_EQ(devourable[1], (pifu{.id = 8, .pname = "赤袍", .shiyong = 0}));
}

TEST(Listing, FailureKeepsTheRecordsBeforeItAndNamesReplyAndPart) {
    // The old record 99 must be gone even though decoding fails midway.
    std::vector<wupin> backpack{wupin{.id = 99}};
    try {
        decode_listing(listing::get_wupin, parts_of("get_wupin|1[2[3[0[0[0|1[x[3[0[0[0|3[2[3[0[0[0"),
                       backpack);
        FAIL() << "a broken stack decoded";
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.field(), "wid");
        // Parts count from 0 with the type as part 0, so the second record is part 2. The valid
        // third record is never reached.
        EXPECT_STREQ(error.what(), "get_wupin part 2: wupin.wid: \"x\" is not a decimal integer");
    }
    ASSERT_EQ(backpack.size(), 1u);
    EXPECT_EQ(backpack[0].id, 1);
}

TEST(Listing, ExplicitRangesAreClampedToThePartsHeld) {
    std::vector<chengc> cities;
    const auto parts = parts_of("get_cheng|1[甲|2[乙|3[丙");
    // Four parts are held, so the end of 100 is cut back and parts 2 and 3 are read.
    decode_listing(parts, 2, 100, cities, &decode_chengc);
    ASSERT_EQ(cities.size(), 2u);
    EXPECT_EQ(cities[0].cname, "乙");

    // The second number is an end and not a count: part 3 exists, but a range from 3 to 1 is empty
    // and just clears the list.
    decode_listing(parts, 3, 1, cities, &decode_chengc);
    EXPECT_TRUE(cities.empty());
}

}  // namespace
}  // namespace pq::model
