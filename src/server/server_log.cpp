/*
 * Writes each entry as a UTC stamp, an optional peer and the text. Both public methods end in
 * write, which formats the time on its own stack and locks only for the output. printable is a
 * separate step that callers apply to client text beforehand.
 */
#include "server/server_log.hpp"

#include <chrono>
#include <ctime>
#include <ostream>
#include <string>

namespace pq::server {

ServerLog::ServerLog(std::ostream& sink) : sink_(sink) {}

void ServerLog::event(std::string_view peer, std::string_view what) { write(peer, what); }

void ServerLog::note(std::string_view what) { write({}, what); }

void ServerLog::write(std::string_view peer, std::string_view what) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills a local buffer, so threads formatting at once share no static result.
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);

    // Held for the whole line, so entries from different threads cannot interleave.
    const std::lock_guard lock(mutex_);
    sink_ << stamp << ' ';
    if (!peer.empty()) sink_ << peer << ' ';
    sink_ << what << '\n';
    sink_.flush();
}

std::string printable(std::string_view client_text, std::size_t max_bytes) {
    std::string out;
    // The limit counts input bytes, and the dots come on top: with max_bytes 3, a, b, newline, c
    // gives `ab?...`.
    for (const char c : client_text.substr(0, max_bytes)) {
        const auto byte = static_cast<unsigned char>(c);
        out += (byte < 0x20 || byte == 0x7F) ? '?' : c;
    }
    if (client_text.size() > max_bytes) out += "...";
    return out;
}

}  // namespace pq::server
