#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace pq::model {

/// Texts composed at compile time into one fixed buffer. A table built from a rule (a
/// bonus per step, guide pieces joined) then reads like a written-out one, as views into
/// constant storage, with no start-up code and no order of initialisation to get wrong.
/// Running out of room or finishing with a different number of texts fails the build.
template <std::size_t Count, std::size_t Capacity>
class TextStore {
public:
    constexpr TextStore& add(std::string_view piece) {
        if (finished_ == Count || used_ + piece.size() > Capacity)
            throw std::length_error("text store too small");
        for (char c : piece) chars_[used_++] = c;
        return *this;
    }

    constexpr TextStore& add_number(int value) {
        char digits[12]{};
        std::size_t n = 0;
        const bool negative = value < 0;
        long long rest = negative ? -static_cast<long long>(value) : value;
        do {
            digits[n++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        if (negative) digits[n++] = '-';
        char in_order[12]{};
        for (std::size_t i = 0; i < n; ++i) in_order[i] = digits[n - 1 - i];
        return add(std::string_view(in_order, n));
    }

    /// Closes the text being composed; the next add starts a new one.
    constexpr TextStore& finish() {
        if (finished_ == Count) throw std::length_error("text store holds more texts than declared");
        ends_[finished_++] = used_;
        return *this;
    }

    /// Views of every text. Only valid on a store with static storage duration.
    [[nodiscard]] constexpr std::array<std::string_view, Count> views() const {
        if (finished_ != Count) throw std::length_error("text store holds fewer texts than declared");
        std::array<std::string_view, Count> out{};
        std::size_t start = 0;
        for (std::size_t i = 0; i < Count; ++i) {
            out[i] = std::string_view(chars_.data() + start, ends_[i] - start);
            start = ends_[i];
        }
        return out;
    }

private:
    std::array<char, Capacity> chars_{};
    std::array<std::size_t, Count> ends_{};
    std::size_t used_ = 0;
    std::size_t finished_ = 0;
};

}  // namespace pq::model
