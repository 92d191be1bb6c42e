#include <gtest/gtest.h>

#include "engine/audio.hpp"
#include "render/clips.hpp"
#include "render/sdl_audio.hpp"
#include "support.hpp"

namespace pq::render {
namespace {

// The device's callback runs on SDL's audio thread while the game changes its sources.
TEST(SdlAudio, SourcesPlayThroughTheDeviceFromTheMainThread) {
    static_cast<void>(test::settings());  // the dummy audio driver
    SdlAudioOutput output{AudioSettings{}};
    output.wait_until_open();
    ASSERT_TRUE(output.active());
    engine::AudioSource::set_output(&output);
    {
        engine::AudioSource click(std::string(click_clip), false);
        engine::AudioSource theme(std::string(theme_clip), true);
        theme.set_volume(0.25f);
        theme.play();
        for (int i = 0; i < 50; ++i) {
            click.play();
            theme.set_volume(static_cast<float>(i % 5) / 4.0f);
            SDL_Delay(1);
        }
        theme.stop();
    }  // sources leave while the device runs
    engine::AudioSource::set_output(nullptr);
}

TEST(SdlAudio, WhatIsPlayedWhileTheDeviceOpensPlaysOnceItIsOpen) {
    static_cast<void>(test::settings());
    engine::AudioSource theme(std::string(theme_clip), true);
    engine::AudioSource click(std::string(click_clip), false);
    {
        SdlAudioOutput output{AudioSettings{}};
        // Straight after the start, as the game's wake-up does: the device is most likely
        // still opening, and either way these must not be lost.
        output.play(theme);
        output.play(click);
        output.stop(click);
        output.wait_until_open();
        ASSERT_TRUE(output.active());
        EXPECT_EQ(output.playing(), 1u) << "the theme plays; the stopped click does not";
    }
}

TEST(SdlAudio, NoDeviceMeansSilenceNotAnError) {
    AudioSettings settings;
    settings.device = "no such device";
    SdlAudioOutput output(settings);
    engine::AudioSource early(std::string(click_clip), false);
    EXPECT_NO_THROW(output.play(early));  // while it tries
    output.wait_until_open();
    EXPECT_FALSE(output.active());
    engine::AudioSource click(std::string(click_clip), false);
    EXPECT_NO_THROW(output.play(click));
    EXPECT_NO_THROW(output.stop(click));
}

}  // namespace
}  // namespace pq::render
