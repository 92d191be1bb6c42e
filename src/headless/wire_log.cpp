/*
 * Replaces the secret fields of a wire line under two rules: by position, from a table for the
 * line's type, and by value, wherever the present session pair appears. Sent and received lines
 * share `redact` and differ only in their table.
 */
#include "headless/wire_log.hpp"

#include <initializer_list>
#include <vector>

#include "net/wire.hpp"

namespace pq::headless {

namespace {

// Positions count from the type at 0: a sent `login` with fields a and b keeps a and shows b as
// ***.
struct SecretFields {
    std::string_view type;
    std::initializer_list<std::size_t> fields;
};

constexpr SecretFields sent_secrets[] = {
    {"login", {2}},
    {"zhuce", {2}},
    {"login2", {2}},
    {"change_mima", {1}},
};

constexpr SecretFields received_secrets[] = {
    {"login", {1, 2}},
};

template <std::size_t N>
std::string redact(std::string_view line, const net::SessionRef& session, const SecretFields (&secrets)[N]) {
    std::vector<std::string_view> parts = net::split(line, net::field_separator);
    const auto is_session = [&](std::string_view part) {
        // Without the empty test, an empty half of the pair would match every empty field.
        return !part.empty() && (part == session.sjs() || part == session.szzz());
    };
    // Starts at 1 to leave the type readable for the table lookup below.
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (is_session(parts[i])) parts[i] = redacted_field;
    for (const SecretFields& secret : secrets) {
        if (parts[0] != secret.type) continue;
        for (const std::size_t field : secret.fields)
            if (field < parts.size()) parts[field] = redacted_field;
    }
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += net::field_separator;
        out += parts[i];
    }
    return out;
}

}  // namespace

std::string redact_sent(std::string_view line, const net::SessionRef& session) {
    return redact(line, session, sent_secrets);
}

std::string redact_received(std::string_view line, const net::SessionRef& session) {
    return redact(line, session, received_secrets);
}

}  // namespace pq::headless
