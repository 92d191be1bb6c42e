/*
 * Mixes short blocks from a voice mixer without an audio device and judges them by their peak
 * level. Voices are started, rescaled and stopped by an owner's address, one-shot clips leave by
 * themselves, and looping clips stay until stopped.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "render/clips.hpp"
#include "render/mixer.hpp"

namespace pq::render {
namespace {

constexpr int rate = 8000;

float peak(const std::vector<float>& stereo) {
    float p = 0;
    for (float s : stereo) p = std::max(p, std::abs(s));
    return p;
}

std::vector<float> mix(Mixer& mixer, int frames) {
    // The buffer starts at 99, far above real output, so samples that mix leaves unwritten or
    // merely adds to would show up in the peak.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(Mixer, ClickEndsThemeLoopsAndVolumesScale) {
    Mixer mixer(rate);
    // Only the addresses matter here: they are the keys that tell the voices apart.
    const int a = 1, b = 2;
    EXPECT_EQ(peak(mix(mixer, 256)), 0.0f) << "silence when idle";

    ASSERT_TRUE(mixer.play(&a, click_clip, false, 1.0f));
    const float loud = peak(mix(mixer, 64));
    EXPECT_GT(loud, 0.2f);
    mix(mixer, rate);  // a second later the click is over
    EXPECT_EQ(mixer.voices(), 0u);

    mixer.play(&a, click_clip, false, 0.25f);
    EXPECT_NEAR(peak(mix(mixer, 64)), loud * 0.25f, 0.01f);

    const auto theme_frames = static_cast<int>(synthesize_theme(rate).size());
    mixer.play(&b, theme_clip, true, 0.5f);
    mix(mixer, theme_frames + rate / 2);
    EXPECT_GT(peak(mix(mixer, rate / 4)), 0.01f) << "still playing after one full pass";
    mixer.set_volume(&b, 0.0f);
    EXPECT_EQ(peak(mix(mixer, 256)), 0.0f);
    mixer.stop(&b);
    EXPECT_EQ(mixer.voices(), 0u);

    EXPECT_FALSE(mixer.play(&a, "nothing", false, 1.0f));
    EXPECT_EQ(mixer.voices(), 0u);
}

}  // namespace
}  // namespace pq::render
