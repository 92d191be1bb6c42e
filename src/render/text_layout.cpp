#include "render/text_layout.hpp"

#include <algorithm>

#include "render/utf8.hpp"

namespace pq::render {

namespace {

/// A code point with the colour it is drawn in.
struct Glyph {
    char32_t cp;
    std::size_t color;  // index into the span colours
};

enum class UnitKind { word, space, newline };

/// The smallest piece the line breaker moves as a whole.
struct Unit {
    UnitKind kind;
    std::vector<Glyph> glyphs;
    float width = 0;
};

bool is_space(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

std::vector<Glyph> flatten(const std::vector<RichSpan>& spans) {
    std::vector<Glyph> glyphs;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::string& text = spans[s].text;
        for (std::size_t pos = 0; pos < text.size();) {
            const char32_t cp = next_code_point(text, pos);
            if (cp == U'\r') continue;
            glyphs.push_back({cp == U'\t' ? U' ' : cp, s});
        }
    }
    return glyphs;
}

std::vector<Unit> split_units(const std::vector<Glyph>& glyphs) {
    std::vector<Unit> units;
    for (const Glyph& g : glyphs) {
        if (g.cp == U'\n') {
            units.push_back({UnitKind::newline, {}, 0});
            continue;
        }
        const bool space = is_space(g.cp);
        const UnitKind kind = space ? UnitKind::space : UnitKind::word;
        Unit* last = units.empty() ? nullptr : &units.back();
        // Closing punctuation sticks to what it closes; ideographs stand alone; Latin
        // letters and spaces gather into words and gaps.
        const bool joins =
            last != nullptr && last->kind == kind &&
            (space || is_closing_punctuation(g.cp) || (!is_cjk(g.cp) && !is_cjk(last->glyphs.back().cp)));
        if (joins)
            last->glyphs.push_back(g);
        else
            units.push_back({kind, {g}, 0});
    }
    return units;
}

/// Runs of one colour inside a sequence of glyphs.
template <class Visit>
void for_each_run(const std::vector<Glyph>& glyphs, Visit&& visit) {
    std::size_t start = 0;
    while (start < glyphs.size()) {
        std::size_t end = start;
        std::string text;
        while (end < glyphs.size() && glyphs[end].color == glyphs[start].color) append_utf8(text, glyphs[end++].cp);
        visit(text, glyphs[start].color);
        start = end;
    }
}

float measure_glyphs(const std::vector<Glyph>& glyphs, const MeasureText& measure) {
    float width = 0;
    for_each_run(glyphs, [&](const std::string& text, std::size_t) { width += measure(text); });
    return width;
}

/// Collects the glyphs of one line, then turns them into coloured pieces.
class LineBuilder {
public:
    LineBuilder(const std::vector<RichSpan>& spans, const MeasureText& measure) : spans_(spans), measure_(measure) {}

    bool empty() const { return glyphs_.empty(); }
    float width() const { return width_; }

    void add(const Unit& unit) {
        glyphs_.insert(glyphs_.end(), unit.glyphs.begin(), unit.glyphs.end());
        width_ += unit.width;
        if (unit.kind == UnitKind::word) {
            content_glyphs_ = glyphs_.size();
            content_width_ = width_;
        }
    }

    void finish_into(TextBlock& block) {
        glyphs_.resize(content_glyphs_);  // trailing spaces take no room
        TextLine line;
        float x = 0;
        for_each_run(glyphs_, [&](const std::string& text, std::size_t color) {
            const float w = measure_(text);
            line.pieces.push_back({text, spans_[color].color, x, w});
            x += w;
        });
        line.width = content_width_;
        block.width = std::max(block.width, line.width);
        block.lines.push_back(std::move(line));
        glyphs_.clear();
        width_ = content_width_ = 0;
        content_glyphs_ = 0;
    }

private:
    const std::vector<RichSpan>& spans_;
    const MeasureText& measure_;
    std::vector<Glyph> glyphs_;
    float width_ = 0;
    std::size_t content_glyphs_ = 0;
    float content_width_ = 0;
};

/// A word too wide for any line, cut into pieces that each fit (at least one glyph each).
std::vector<Unit> cut_word(const Unit& word, float max_width, const MeasureText& measure) {
    std::vector<Unit> parts;
    Unit part{UnitKind::word, {}, 0};
    for (const Glyph& g : word.glyphs) {
        Unit candidate = part;
        candidate.glyphs.push_back(g);
        candidate.width = measure_glyphs(candidate.glyphs, measure);
        if (candidate.width > max_width && !part.glyphs.empty()) {
            parts.push_back(std::move(part));
            part = Unit{UnitKind::word, {g}, 0};
            part.width = measure_glyphs(part.glyphs, measure);
        } else {
            part = std::move(candidate);
        }
    }
    if (!part.glyphs.empty()) parts.push_back(std::move(part));
    return parts;
}

}  // namespace

TextBlock layout_text(const std::vector<RichSpan>& spans, float max_width, const MeasureText& measure) {
    std::vector<Unit> units = split_units(flatten(spans));
    for (Unit& unit : units) unit.width = measure_glyphs(unit.glyphs, measure);

    const bool wraps = max_width > 0;
    TextBlock block;
    LineBuilder line(spans, measure);
    bool wrapped = false;  // the current line began at an automatic break

    auto place_word = [&](const Unit& word) {
        if (wraps && !line.empty() && line.width() + word.width > max_width) {
            line.finish_into(block);
            wrapped = true;
        }
        line.add(word);
    };

    for (const Unit& unit : units) {
        switch (unit.kind) {
            case UnitKind::newline:
                line.finish_into(block);
                wrapped = false;
                break;
            case UnitKind::space:
                if (!(wrapped && line.empty())) line.add(unit);
                break;
            case UnitKind::word:
                if (wraps && unit.width > max_width) {
                    // Too long for any line: it starts a line of its own and is cut there.
                    if (!line.empty()) {
                        line.finish_into(block);
                        wrapped = true;
                    }
                    for (const Unit& part : cut_word(unit, max_width, measure)) place_word(part);
                } else {
                    place_word(unit);
                }
                break;
        }
    }
    if (!line.empty() || block.lines.empty() || units.back().kind == UnitKind::newline) line.finish_into(block);
    return block;
}

}  // namespace pq::render
