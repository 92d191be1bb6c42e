#pragma once

#include <string_view>
#include <vector>

namespace pq::render {

/// The game's two sounds by the names its audio sources carry.
inline constexpr std::string_view click_clip = "anniu";
inline constexpr std::string_view theme_clip = "zhuti";

/// A short soft click, mono samples in -1..1.
std::vector<float> synthesize_click(int sample_rate);

/// A calm theme that loops without a seam: notes that ring past the end continue at the start.
std::vector<float> synthesize_theme(int sample_rate);

}  // namespace pq::render
