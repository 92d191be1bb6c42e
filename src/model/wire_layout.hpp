#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "model/decode_error.hpp"
#include "net/wire.hpp"

namespace pq::model {

/// One field of a record as it travels: its name (for error messages) and where it lands.
template <class Record, class Value>
struct WireField {
    std::string_view name;
    Value Record::*member;
};

/// The fixed order in which a record's fields travel. A record's encoding is this list and
/// nothing else, so the order lives in one place and every decoder follows it.
template <class Record, class... Values>
struct WireLayout {
    std::string_view record;
    std::tuple<WireField<Record, Values>...> fields;
};

/// A field of `Record` held in `member`, e.g. `field("level", &wuqi::level)`.
template <class Record, class Value>
constexpr WireField<Record, Value> field(std::string_view name, Value Record::*member) {
    return {name, member};
}

template <class Record, class... Values>
constexpr WireLayout<Record, Values...> wire_layout(std::string_view record,
                                                    WireField<Record, Values>... fields) {
    return {record, {fields...}};
}

namespace detail {

template <class Value>
void read_field(std::string_view record, std::string_view name, std::string_view text, Value& out) {
    if constexpr (std::is_same_v<Value, int>) {
        if (!net::parse_int(text, out))
            throw DecodeError(record, name, text, DecodeError::Problem::not_integer);
    } else if constexpr (std::is_same_v<Value, float>) {
        if (!net::parse_float(text, out))
            throw DecodeError(record, name, text, DecodeError::Problem::not_decimal);
    } else {
        static_assert(std::is_same_v<Value, std::string>, "wire fields are int, float or text");
        out.assign(text);
    }
}

}  // namespace detail

/// Fills a record from its fields in layout order. Fields beyond the layout are ignored.
/// The first field that is missing or unreadable throws, so the error names the first
/// place where the text stops matching the layout; `source` is the text the fields came
/// from, quoted when a field is missing.
template <class Record, class... Values>
Record decode_fields(const WireLayout<Record, Values...>& layout,
                     std::span<const std::string_view> fields, std::string_view source) {
    Record record{};
    std::size_t at = 0;
    const auto read = [&](const auto& expected) {
        if (at >= fields.size())
            throw DecodeError(layout.record, expected.name, source, DecodeError::Problem::missing);
        detail::read_field(layout.record, expected.name, fields[at++], record.*(expected.member));
    };
    std::apply([&](const auto&... expected) { (read(expected), ...); }, layout.fields);
    return record;
}

/// Decodes one reply part holding a record as its fields joined by '['.
template <class Record, class... Values>
Record decode_part(const WireLayout<Record, Values...>& layout, std::string_view part) {
    const auto fields = net::split(part, net::record_separator);
    return decode_fields(layout, fields, part);
}

}  // namespace pq::model
