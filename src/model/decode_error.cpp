/*
 * Builds the exception for a record that cannot be decoded, composing its message from the record,
 * the field, the text found and the kind of problem. A handler can then rewrap it with the reply's
 * name and part number.
 */
#include "model/decode_error.hpp"

#include "net/quote.hpp"
#include "net/wire.hpp"

namespace pq::model {
namespace {

std::string describe(std::string_view record, std::string_view field, std::string_view found,
                     DecodeError::Problem problem) {
    std::string text;
    text.append(record).append(".").append(field);
    switch (problem) {
        case DecodeError::Problem::missing:
            text.append(" is missing in \"").append(net::escape_controls(found)).append("\"");
            break;
        case DecodeError::Problem::not_integer:
            text.append(": \"").append(net::escape_controls(found)).append("\" is not a decimal integer");
            break;
        case DecodeError::Problem::not_decimal:
            text.append(": \"").append(net::escape_controls(found)).append("\" is not a decimal number");
            break;
    }
    return text;
}

}  // namespace

DecodeError::DecodeError(std::string_view record, std::string_view field, std::string_view found,
                         Problem problem)
    : std::runtime_error(describe(record, field, found, problem)),
      record_(record),
      field_(field),
      found_(found),
      problem_(problem) {}

// Copies the structured fields from the cause and replaces only the message, so callers can still
// read the problem after rewrapping.
DecodeError::DecodeError(const DecodeError& cause, std::string message)
    : std::runtime_error(message),
      record_(cause.record_),
      field_(cause.field_),
      found_(cause.found_),
      problem_(cause.problem_) {}

// Returns a new error and leaves this one unchanged; reply "list" and part 2 put "list part 2: "
// before the existing message.
DecodeError DecodeError::in_reply_part(std::string_view reply, std::size_t part) const {
    std::string message;
    message.append(reply).append(" part ").append(net::render_int(static_cast<long long>(part)));
    message.append(": ").append(what());
    return DecodeError(*this, std::move(message));
}

}  // namespace pq::model
