#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pq::render {

/// A size in window pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

/// A point on the desktop, in window pixels.
struct PixelPoint {
    int x = 0;
    int y = 0;
};

/// Where the window is and how large.
struct WindowPlacement {
    PixelSize size;
    std::optional<PixelPoint> position;  ///< empty: centred on the first display
};

struct FontSettings {
    std::filesystem::path path;        ///< a font file to use; empty: ask fontconfig
    int face_index = 0;                ///< the face inside a collection (.ttc) named by `path`
    std::string language = "zh-cn";    ///< the language the font found through fontconfig must cover
    int min_pixel_size = 6;
    int max_pixel_size = 240;
};

struct ImageSettings {
    std::filesystem::path folder = "assets/images";  ///< `<folder>/<name>.png` overrides the generator
    std::filesystem::path rules;                     ///< generator rules; empty: `<folder>/generated.json`
};

struct TextCacheSettings {
    int keep_frames = 300;          ///< a rendered label unused for this many frames is dropped
    int max_label_pixels = 8192;    ///< a label's texture is cut to this width and height
};

struct InputSettings {
    float drag_threshold = 16.0f;   ///< canvas units a press must move before it scrolls instead of clicking
    float wheel_step = 120.0f;      ///< canvas units one wheel notch scrolls
    int max_field_chars = 256;      ///< longest text an input field takes (code points)
    int caret_blink_frames = 30;    ///< frames the caret stays on, then off
};

struct AnimationSettings {
    std::string effect_set_prefix = "texiao";  ///< animation sets of effect layers start with this
    int lunge_frames = 18;
    float lunge_distance = 60.0f;              ///< canvas units a figure moves towards its foe
    int flash_frames = 20;
    int glow_frames = 30;
    int pulse_frames = 16;
    std::string hit_sprite = "fx_hit";         ///< drawn by a struck effect layer
    std::string heal_sprite = "fx_heal";       ///< drawn by a healed effect layer
    int rescan_frames = 30;  ///< frames between looks through the whole tree for animators set on nodes already in it
};

/// What the window draws with. Software is SDL's own renderer: it shows exactly what the
/// screenshots show, loads no graphics driver, and a panel screen that redraws only what
/// changed needs no more.
enum class WindowRenderer { software, accelerated };

struct RunLoopSettings {
    int max_catch_up_ticks = 5;  ///< fixed ticks run at most per frame; a longer stall is dropped
    bool vsync = true;           ///< with the accelerated renderer, present in step with the display
    int frame_cap_fps = 60;      ///< frames a second; between frames the loop sleeps until an event. 0: no pacing
    WindowRenderer renderer = WindowRenderer::software;
};

/// How a frame redraws only what changed since the last one.
struct FrameSettings {
    int max_damage_rects = 8;       ///< separate changed areas kept apart; more are joined into one
    float full_redraw_share = 0.5f; ///< changed areas covering this share of the output redraw it all
    int sprite_keep_frames = 300;   ///< an image at a size no frame drew for this long is dropped
    int max_sprite_side = 8192;     ///< an image drawn wider or taller than this, in output pixels, is not drawn
};

struct AudioSettings {
    int sample_rate = 44100;
    int buffer_frames = 1024;
    std::string device;          ///< empty: the system's default output
};

/// Everything the front end reads from the application's settings file.
struct RenderSettings {
    std::string window_title = "Panelquest";
    PixelSize window{540, 960};                ///< the size the window opens with
    PixelSize window_base{540, 960};           ///< its size at a UI scale of 1
    std::optional<PixelPoint> window_position;  ///< where it opens; empty: centred
    FontSettings font;
    ImageSettings images;
    TextCacheSettings text_cache;
    InputSettings input;
    AnimationSettings animation;
    RunLoopSettings run_loop;
    FrameSettings frame;
    AudioSettings audio;
};

}  // namespace pq::render
