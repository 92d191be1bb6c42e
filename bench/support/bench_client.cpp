/*
 * Gives a benchmark a throwaway device folder that lives as long as its BenchDevice, loopback
 * client options and a memory reading.
 */
#include "bench_client.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#include "net/wire.hpp"

namespace pq::bench {

namespace {

std::filesystem::path fresh_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pq-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real folder name.
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

}  // namespace

// The header must keep folder declared first: preferences and credentials are built from it.
BenchDevice::BenchDevice()
    : folder(fresh_folder()), preferences(folder), credentials(folder / "password") {
    preferences.set_string("yinsi2", "1");
    preferences.set_string("yinsi1", "1");
}

BenchDevice::~BenchDevice() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

app::Device BenchDevice::device(const engine::SpriteCatalog& sprites) {
    return {preferences, credentials, platform, sprites, toast, nullptr};
}

app::ClientOptions client_options(std::uint16_t port) {
    app::ClientOptions options;
    options.assets_dir = PQ_ASSET_DIR;
    options.settings = app::Settings::load(PQ_ASSET_DIR, {});
    options.server = app::ServerAddress{"127.0.0.1", net::render_int(port)};
    return options;
}

// The peak never falls, so a later reading includes earlier phases; 204800 gives 200.0.
double peak_rss_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace pq::bench
