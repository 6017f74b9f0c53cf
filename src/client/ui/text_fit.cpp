/*
 * Measures single-line text in the UI font and shortens it to a width, searching by halves for the
 * longest start that fits with an ellipsis.
 */
#include "client/ui/text_fit.hpp"

#include <vector>

#include "client/ui/text.hpp"
#include "engine/text/text_layout.hpp"

namespace kestrova::client::ui {

namespace tx = engine::text;

float text_width(tx::Fonts& fonts, std::string_view text, float size) {
    return tx::measure_text(fonts, text, {ui_font(), size, tx::Justify::Left, tx::LineBreak::NoWrap}).width;
}

std::string fit_with_ellipsis(tx::Fonts& fonts, std::string text, float size, float width) {
    const tx::TextStyle style{ui_font(), size, tx::Justify::Left, tx::LineBreak::NoWrap};
    const auto wide = [&](const std::string& t) { return tx::measure_text(fonts, t, style).width; };
    if (wide(text) <= width) return text;
    static constexpr const char* kEllipsis = "\u2026";
    // The byte offsets where a character starts: the text is cut only there.
    std::vector<std::size_t> starts;
    // UTF-8 continuation bytes have the top bits 10 and are skipped: an é followed by an
    // exclamation mark is three bytes with starts 0 and 2.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    const auto cut = [&](std::size_t chars) {
        std::string head = text.substr(0, chars < starts.size() ? starts[chars] : text.size());
        while (!head.empty() && head.back() == ' ') head.pop_back();
        return head + kEllipsis;
    };
    // The widest start that fits: widths grow with the characters kept.
    std::size_t lo = 0, hi = starts.size();
    while (lo < hi) {
        // Rounded up so that `lo = mid` always advances: with lo 3 and hi 4, rounding down would
        // give 3 again and never end.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (wide(cut(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // If no start fits, lo is still 0 and the cut is the bare ellipsis.
    return cut(lo);
}

}  // namespace kestrova::client::ui
