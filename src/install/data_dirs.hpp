#pragma once

#include <filesystem>
#include <vector>

namespace pq::install {

/// The folder of the running program (from /proc/self/exe); empty when unknown.
std::filesystem::path program_dir();

/// Where the shipped data (scenes, settings, images, the server's content) may lie, in
/// the order to look:
///   1. `<prefix>/share/panelquest` for a program in `<prefix>/bin`, so an unpacked or
///      relocated install finds its own files wherever it was put;
///   2. `build_assets`, the source tree's folder a build compiles in, so a program run
///      from its build tree keeps using the files being edited;
///   3. the data folder the build was configured to install to.
/// Empty entries are left out; nothing is checked for existence.
std::vector<std::filesystem::path> data_dir_candidates(const std::filesystem::path& program_dir,
                                                       const std::filesystem::path& build_assets);

/// The configured install data folder (`<datadir>/panelquest`).
std::filesystem::path configured_data_dir();

}  // namespace pq::install
