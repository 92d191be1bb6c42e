#include "render/clips.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace pq::render {

namespace {

constexpr float two_pi = 2 * std::numbers::pi_v<float>;

// Twelve semitones double the pitch: 12 gives 880 Hz and -12 gives 220 Hz.
float note_hz(int semitones_from_a4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones_from_a4) / 12.0f); }

/// Adds a plucked note into a looping buffer, wrapping its tail to the start.
///
/// The partials and the decay advance by recurrence, a rotation and a product a sample,
/// rather than three sines and an exponential: the theme is made before the game can
/// show its first frame, and this makes it six times faster (the samples differ by less
/// than 1e-4).
void add_note(std::vector<float>& out, int rate, double start_s, float hz, float length_s, float gain, float decay_s) {
    const auto start = static_cast<std::size_t>(start_s * rate);
    const auto count = static_cast<std::size_t>(length_s * static_cast<float>(rate));
    const float attack = 0.006f * static_cast<float>(rate);
    const double step = 2 * std::numbers::pi * hz / rate;
    const double cos_step = std::cos(step);
    const double sin_step = std::sin(step);
    const double fade = std::exp(-1.0 / (static_cast<double>(decay_s) * rate));
    double sin_t = 0;  // sin and cos of the fundamental's phase
    double cos_t = 1;
    double decay = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const float envelope = std::min(1.0f, static_cast<float>(i) / attack) * static_cast<float>(decay) *
                               std::min(1.0f, static_cast<float>(count - i) / attack);
        // sin 2x = 2 sin x cos x, sin 3x = sin x (3 - 4 sin^2 x)
        const double tone = sin_t + 0.25 * (2 * sin_t * cos_t) + 0.08 * sin_t * (3 - 4 * sin_t * sin_t);
        out[(start + i) % out.size()] += gain * envelope * static_cast<float>(tone);
        const double next_cos = cos_t * cos_step - sin_t * sin_step;
        sin_t = sin_t * cos_step + cos_t * sin_step;
        cos_t = next_cos;
        decay *= fade;
    }
}

}  // namespace

std::vector<float> synthesize_click(int rate) {
    const auto count = static_cast<std::size_t>(0.045 * rate);
    std::vector<float> out(count);
    unsigned noise = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // A fixed seed and wrapping unsigned arithmetic give the same noise on every call. The
        // next line scales the upper 24 bits to the range from -1 up to, but not including, 1.
        noise = noise * 1664525u + 1013904223u;
        const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2 - 1;
        out[i] = 0.55f * std::sin(two_pi * 1800.0f * t) * std::exp(-t / 0.007f) +
                 0.35f * std::sin(two_pi * 700.0f * t) * std::exp(-t / 0.014f) + 0.2f * white * std::exp(-t / 0.002f);
    }
    return out;
}

std::vector<float> synthesize_theme(int rate) {
    constexpr double beat = 0.6;  // 100 beats a minute
    constexpr int bars = 8;
    // Eight bars of four 0.6 s beats make 19.2 s, or 846720 samples at a rate of 44100.
    std::vector<float> out(static_cast<std::size_t>(bars * 4 * beat * rate), 0.0f);

    // A minor, F, C, G twice over; a pentatonic tune over it (semitones from A4).
    constexpr std::array<int, 4> roots{-24, -28, -33, -26};
    constexpr std::array<std::array<int, 3>, 4> chords{{{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}}};
    constexpr std::array<int, 32> tune{12, 10, 7, 10, 12, 15, 12, 10, 8, 7, 5, 7, 3, 5, 7, 10,
                                       7, 5, 3, 5, 7, 10, 12, 15, 14, 12, 10, 7, 10, 5, 7, 99};
    for (int bar = 0; bar < bars; ++bar) {
        const auto chord = static_cast<std::size_t>(bar % 4);
        const double bar_start = bar * 4 * beat;
        add_note(out, rate, bar_start, note_hz(roots[chord]), 2.2f, 0.16f, 0.9f);
        // In the last bar this note starts at 18.0 s and lasts 2.2 s, so its final second lands on
        // the start of the loop.
        add_note(out, rate, bar_start + 2 * beat, note_hz(roots[chord]), 2.2f, 0.12f, 0.9f);
        for (int step = 0; step < 8; ++step) {
            // Eight half-beat steps cycle through the three chord notes, with steps 3 to 5 an
            // octave higher. The first chord gives 0, 3, 7, 12, 15, 19, 0, 3 before the octave is
            // taken off below.
            const int tone = chords[chord][static_cast<std::size_t>(step % 3)] + (step >= 3 && step < 6 ? 12 : 0);
            add_note(out, rate, bar_start + step * beat / 2, note_hz(tone - 12), 0.9f, 0.05f, 0.35f);
        }
        for (int step = 0; step < 4; ++step) {
            // The 32 entries match 8 bars of 4 beats, so each is used once; a change to either
            // count makes the tune repeat or end early.
            const int tone = tune[static_cast<std::size_t>((bar * 4 + step) % tune.size())];
            if (tone == 99) continue;  // a rest before the loop comes round
            add_note(out, rate, bar_start + step * beat, note_hz(tone), 1.1f, 0.11f, 0.45f);
        }
    }
    return out;
}

}  // namespace pq::render
