#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pq::model {

/// A reply part that does not hold the record its handler expects. The message names the
/// record, the field and the text found, so the exception overlay says where it failed.
class DecodeError : public std::runtime_error {
public:
    enum class Problem {
        missing,      ///< the record has fewer fields than its encoding
        not_integer,  ///< a number field that is not a whole 32-bit decimal
        not_decimal,  ///< a fraction field that is not a decimal with a '.' point
    };

    DecodeError(std::string_view record, std::string_view field, std::string_view found,
                Problem problem);

    /// The same failure, told as part `part` of the reply `reply`.
    [[nodiscard]] DecodeError in_reply_part(std::string_view reply, std::size_t part) const;

    [[nodiscard]] const std::string& record() const noexcept { return record_; }
    [[nodiscard]] const std::string& field() const noexcept { return field_; }
    /// The field's text, or for a missing field the whole text of the record.
    [[nodiscard]] const std::string& found() const noexcept { return found_; }
    [[nodiscard]] Problem problem() const noexcept { return problem_; }

private:
    DecodeError(const DecodeError& cause, std::string message);

    std::string record_;
    std::string field_;
    std::string found_;
    Problem problem_;
};

}  // namespace pq::model
