/*
 * Builds request lines by chaining fields onto a command word. A refusal is remembered until a
 * finishing call turns it into an empty result, so callers check once, at the end.
 */
#include "net/request.hpp"

#include "net/wire.hpp"

namespace pq::net {

Request::Request(std::string_view command) : line_(command) {}

// Nothing clears refused_, so one bad field spoils the request wherever it stands, and valid
// fields added later are not appended.
Request& Request::add_checked(std::string_view value, bool acceptable) {
    if (!acceptable) refused_ = true;
    if (!refused_) {
        line_ += field_separator;
        line_ += value;
    }
    return *this;
}

Request& Request::text(std::string_view value) { return add_checked(value, is_field_text(value)); }

Request& Request::name(std::string_view value) { return add_checked(value, is_name_text(value)); }

Request& Request::number(long long value) { return add_checked(render_int(value), true); }

Request& Request::truth(bool value) { return add_checked(render_bool(value), true); }

// Still adds a separator, so the fields after it keep their positions.
Request& Request::empty() { return add_checked({}, true); }

std::optional<std::string> Request::with_session(std::string_view sjs, std::string_view szzz) const {
    // Finishing works on a copy, so this request stays unfinished and can be finished again. The
    // session texts pass the same check as other fields: "xintiao" with "A" and "B" gives
    // "xintiao|A|B".
    Request finished = *this;
    finished.text(sjs).text(szzz);
    if (finished.refused_) return std::nullopt;
    // The explicit move avoids a copy, since a member of a local is not moved implicitly.
    return std::move(finished.line_);
}

std::optional<std::string> Request::with_version() const {
    Request finished = *this;
    finished.text(client_version);
    if (finished.refused_) return std::nullopt;
    return std::move(finished.line_);
}

std::optional<std::string> login_request(std::string_view account, std::string_view password) {
    // Signing in creates nothing others see, so an account registered before names were
    // checked can still sign in.
    return Request("login").text(account).text(password).with_version();
}

std::optional<std::string> zhuce_request(std::string_view account, std::string_view password) {
    return Request("zhuce").name(account).text(password).with_version();
}

std::optional<std::string> login2_request(const Credentials& last_sign_in) {
    // Uses the same field checks as login_request, so credentials accepted there are accepted here
    // too.
    return Request("login2").text(last_sign_in.name).text(last_sign_in.password).with_version();
}

std::optional<std::string> heartbeat_request(SessionRef session) {
    return Request("xintiao").with_session(session);
}

}  // namespace pq::net
