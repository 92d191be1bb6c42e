/*
 * Builds the three forms of the `chat` reply, told apart by the second field: 0, 1 or 2. Each
 * function only assembles fields; sending is the caller's work.
 */
#include "server/game/chat_lines.hpp"

namespace pq::server::chat_lines {

Reply said(std::string_view name, std::string_view text, std::int64_t offer) {
    return Reply("chat").field(name).field("0").field(text).field(offer);
}

Reply shared_piece(std::string_view name, const Piece& piece) {
    return Reply("chat").field(name).field("1").field(piece.id).field(piece.level).field(piece.kind);
}

Reply broadcast(std::string_view name, std::string_view text) {
    return Reply("chat").field(name).field("2").field(text);
}

}  // namespace pq::server::chat_lines
