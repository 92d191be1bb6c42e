#pragma once

#include <cstdint>
#include <string_view>

#include "server/reply.hpp"
#include "server/storage/equipment_store.hpp"

// The three kinds of `chat` line every signed-in player receives, built in one place for
// the chat and for the features that announce in it (the market's item offers).
namespace pq::server::chat_lines {

/// chat|name|0|text|offer: a player's line; `offer` is the item offer it announces, -1 none.
Reply said(std::string_view name, std::string_view text, std::int64_t offer = -1);
/// chat|name|1|piece id|level|kind: a piece shared for everyone to look at.
Reply shared_piece(std::string_view name, const Piece& piece);
/// chat|name|2|text: a broadcast, drawn apart from the chat.
Reply broadcast(std::string_view name, std::string_view text);

}  // namespace pq::server::chat_lines
