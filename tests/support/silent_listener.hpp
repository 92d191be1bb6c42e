#pragma once

#include <cstdint>

namespace pq::test {

/// A port on loopback that takes connections into its backlog and never answers: a client
/// connects (no failure on the overlay) and nothing arrives but what the test hands it.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace pq::test
