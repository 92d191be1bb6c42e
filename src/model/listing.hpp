#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "model/decode_error.hpp"
#include "model/record_decoding.hpp"

// Listing replies: the type, then one record per part in display order. The handler's list
// is emptied and refilled in part order; a part that fails to decode stops the refill with
// the records before it kept, and the error is rethrown naming the reply and the part.
namespace pq::model {

/// Decodes parts [first, last) into `list`, which is emptied first. Bounds past the parts
/// held are clamped, so a reply with only its type part yields an empty list.
template <class Record, class Decode>
void decode_listing(ReplyParts parts, std::size_t first, std::size_t last,
                    std::vector<Record>& list, Decode decode) {
    list.clear();
    last = std::min(last, parts.size());
    for (std::size_t at = first; at < last; ++at) {
        try {
            list.push_back(decode(parts[at]));
        } catch (const DecodeError& error) {
            throw error.in_reply_part(parts[0], at);
        }
    }
}

/// Which parts of a listing reply hold records, and how one is read.
template <class Record>
struct Listing {
    std::string_view reply;
    Record (*decode)(std::string_view part);
    std::size_t trailing_parts = 0;  ///< parts at the end that are never records
};

/// Refills `list` from a reply by its listing rule.
template <class Record>
void decode_listing(const Listing<Record>& listing, ReplyParts parts, std::vector<Record>& list) {
    const std::size_t last = parts.size() > listing.trailing_parts ? parts.size() - listing.trailing_parts : 0;
    decode_listing(parts, 1, last, list, listing.decode);
}

/// The listing replies, by name: `decode_listing(listing::getwuqi, parts, list_wuqi)`.
namespace listing {

/// The equipment listing ends in a part that is not a record.
inline constexpr Listing<wuqi> getwuqi{"getwuqi", &decode_wuqi, 1};
inline constexpr Listing<wuqi> get_jiaoyi2{"get_jiaoyi2", &decode_wuqi};
inline constexpr Listing<wuqi> get_jiaoyi3{"get_jiaoyi3", &decode_wuqi};
inline constexpr Listing<wupin> get_wupin{"get_wupin", &decode_wupin};
inline constexpr Listing<wupin_jy> get_jy_wp{"get_jy_wp", &decode_wupin_jy};
inline constexpr Listing<juese> get_juese{"get_juese", &decode_juese};
inline constexpr Listing<pifu> get_pifu{"get_pifu", &decode_pifu};
inline constexpr Listing<pifu> pifu_tunshi{"pifu_tunshi", &decode_pifu_short};
inline constexpr Listing<tian> get_tian{"get_tian", &decode_tian};
inline constexpr Listing<chengc> get_cheng{"get_cheng", &decode_chengc};

}  // namespace listing
}  // namespace pq::model
