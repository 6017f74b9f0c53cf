/*
 * Computes the shop screen's measures and the choices that depend on them. shop_grid_layout fills
 * the ShopLayout that the tab width, balance and note-fitting rules read. A tab's note is made
 * first, then tested for room beside the tabs, and that answer goes to bottom_line so the note is
 * not shown twice. The remaining functions are small tests on rows and the geometry of a diamond
 * heap, and nothing here keeps state between calls.
 */
#include "client/shop_screen/layout.hpp"


#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fmt/core.h>

#include "client/shop/shop_texts.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::shop_screen {

namespace {

constexpr std::int64_t kDaySeconds = 86400;
constexpr int kWeeklyDiscountPercent = 30;

std::string_view pick(Lang lang, std::string_view pt, std::string_view en, std::string_view es) {
    switch (lang) {
        case Lang::Pt: return pt;
        case Lang::En: return en;
        case Lang::Es: return es;
    }
    return en;
}

// Halves away from zero, at least 1.
float heap_step(float size, float factor) { return std::max(std::round(size * factor), 1.0f); }

}  // namespace

// A 640 x 360 screen without touch gives a content width of 560 at left 40, a grid of 560 - 148 -
// 6 = 406, floor(410 / 60) = 6 columns and cards of floor((406 - 20) / 6) = 64. The body runs from
// 51 to 328, tall enough for preview scale 4.
ShopLayout shop_grid_layout(float screen_width, float screen_height, bool touch_layout) {
    ShopLayout l;
    l.screen_width = screen_width;
    l.screen_height = screen_height;
    l.touch_layout = touch_layout;
    l.narrow = screen_width < 400.0f;
    const float margin = l.narrow ? 10.0f : 12.0f;
    l.content_width = std::floor(std::min(screen_width - margin, 560.0f));
    l.content_left = std::floor((screen_width - l.content_width) / 2.0f);
    l.card_gap = touch_layout ? 5.0f : 4.0f;
    l.card_height = touch_layout ? 92.0f : 80.0f;
    const float g = l.card_gap;
    if (l.narrow) {
        l.side_width = l.grid_width = l.content_width;
        // n cards need only n - 1 gaps, so one gap is added to the width before dividing by card
        // plus gap. With touch and a content width of 350, 355 / 83 gives 4 columns.
        l.columns = static_cast<std::uint32_t>(std::max(std::floor((l.content_width + g) / (78.0f + g)), 2.0f));
        l.tabs_height = 30.0f;
    } else {
        l.side_width = touch_layout ? 136.0f : 148.0f;
        l.grid_width = l.content_width - l.side_width - 6.0f;
        // The divisors are a least card width plus the gap: 64 + 5 with touch, 56 + 4 without.
        // They must change together with card_gap.
        const float cols = touch_layout ? std::floor((l.grid_width + 5.0f) / 69.0f) : std::floor((l.grid_width + 4.0f) / 60.0f);
        // The floor of two columns also keeps the card width below from dividing by zero on a tiny
        // screen.
        l.columns = static_cast<std::uint32_t>(std::max(cols, 2.0f));
        l.tabs_height = touch_layout ? 24.0f : 16.0f;
    }
    const auto cols = static_cast<float>(l.columns);
    l.card_width = std::floor((l.grid_width - (cols - 1.0f) * g) / cols);
    l.tabs_top = 31.0f;
    l.body_top = l.tabs_top + l.tabs_height + 4.0f;
    l.body_bottom = screen_height - (touch_layout ? 15.0f : 32.0f);
    l.preview_scale = (!l.narrow && l.body_bottom - l.body_top >= 186.0f) ? 4.0f : 3.0f;
    return l;
}

float shop_tab_width(const ShopLayout& layout) {
    if (layout.narrow) return std::floor((layout.content_width - 9.0f) / 4.0f);
    return layout.touch_layout ? 92.0f : 76.0f;
}

bool balances_in_header(const ShopLayout& layout) { return layout.touch_layout && !layout.narrow; }

std::optional<TabNote> tab_note(shop::ShopTab tab, const std::vector<shop::ShopRow>& rows,
                                const std::optional<protocol::ShopView>& view, Lang lang) {
    switch (tab) {
        case shop::ShopTab::Looks:
            // Both the view and its price time may be absent, and either case leaves the tab
            // without a note.
            if (view && view->prices_change_at) return TabNote{shop::prices_change_text(lang, *view->prices_change_at), kGold};
            return std::nullopt;
        case shop::ShopTab::Showcase: {
            // Tested before the offer, so an empty showcase says so even while offers_end_at is
            // set. The rows must therefore be those of the Showcase tab.
            const bool any_item = std::ranges::any_of(rows, [](const shop::ShopRow& r) { return r.kind == shop::ShopRowKind::Cosmetic; });
            if (!any_item)
                return TabNote{std::string(pick(lang, "A vitrine está vazia por enquanto", "The showcase is empty for now",
                                                "La vitrina está vacía por ahora")),
                               kRuleColour};
            if (view && view->offers_end_at) {
                // Stepping back one day names the day before the end moment, since the text says
                // "until" that day.
                const std::string day = shop::format_day_month(lang, *view->offers_end_at - kDaySeconds);
                const std::string_view form = pick(lang, "Ofertas da semana: {}% a menos até {}", "Weekly offers: {}% off until {}",
                                                   "Ofertas de la semana: {}% menos hasta el {}");
                // The form is picked at run time, so fmt cannot check it at compile time. Each
                // translation has to keep two placeholders, the percentage first and the day
                // second.
                return TabNote{fmt::format(fmt::runtime(form), kWeeklyDiscountPercent, day), kGold};
            }
            return TabNote{std::string(pick(lang, "Itens exclusivos da vitrine: só saem por diamantes, nunca por moedas",
                                            "Showcase exclusives: diamonds only, never coins",
                                            "Exclusivos de la vitrina: solo con diamantes, nunca con monedas")),
                           kExclusiveColour};
        }
        case shop::ShopTab::Pass:
        case shop::ShopTab::Diamonds: return std::nullopt;
    }
    return std::nullopt;
}

bool note_beside_tabs(const ShopLayout& layout, const TabNote& note) {
    if (layout.narrow) return false;
    const float font = layout.touch_layout ? 7.5f : 6.0f;
    const float k = layout.touch_layout ? 1.0f : 2.0f;
    // Four tabs at the widths shop_tab_width gives, 4 x 92 and 4 x 76; a change there must be
    // repeated here.
    const float w0 = layout.touch_layout ? 368.0f : 304.0f;
    // Characters, not bytes: the accents of pt and es are two bytes each.
    const auto chars = static_cast<float>(std::ranges::count_if(note.text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // Text width is estimated at 0.55 of the font size per character. With touch and a content
    // width of 560 there is room for 177, so 42 characters (173.25) fit and 43 (177.375) do not.
    return k * (layout.content_width - w0 - 15.0f) >= chars * font * 0.55f;
}

std::optional<BottomLine> bottom_line(const std::optional<StatusNotice>& status, const std::optional<TabNote>& note,
                                      bool note_in_strip) {
    if (status) {
        static constexpr std::array<Rgba, 3> kTones{{{0.7f, 0.85f, 1.0f, 1.0f}, kWarningColour, kRuleColour}};
        // A tone above 2 is clamped to the muted colour, which keeps the index inside the table.
        return BottomLine{status->text, kTones[std::min<std::size_t>(status->tone, 2)]};
    }
    if (note && !note_in_strip) return BottomLine{note->text, note->colour};
    return std::nullopt;
}

bool strip_has_focus(bool panel_focus, const std::vector<shop::ShopRow>& dialog_rows, const std::vector<shop::ShopRow>& rows,
                     std::size_t cursor) {
    if (!panel_focus) return false;
    if (!dialog_rows.empty() && static_cast<std::uint8_t>(dialog_rows.front().kind) > 12) return false;
    return cursor < rows.size() && rows[cursor].kind == shop::ShopRowKind::Tabs;
}

bool shop_row_kind_9_to_12(std::optional<std::size_t> index, const std::vector<shop::ShopRow>& rows) {
    if (!index || *index >= rows.size()) return false;
    const auto kind = static_cast<std::uint8_t>(rows[*index].kind);
    return kind >= 9 && kind <= 12;
}

// Steps smaller than the side make the diamonds overlap. Three rows of side 10 step by 8 across
// and 4 down, giving a 26 x 18 node with corners (8,0), then (4,4) and (12,4), then (0,8), (8,8)
// and (16,8). Zero rows count as one, which also keeps n - 1 from wrapping.
DiamondHeap diamond_heap(std::uint32_t rows, float size) {
    const std::uint32_t n = std::max<std::uint32_t>(rows, 1);
    const float a = heap_step(size, 0.78f);
    const float b = heap_step(size, 0.42f);
    DiamondHeap heap;
    heap.width = size + static_cast<float>(n - 1) * a;
    heap.height = size + static_cast<float>(n - 1) * b;
    for (std::uint32_t j = 0; j < n; ++j)
        for (std::uint32_t i = 0; i <= j; ++i)
            heap.diamonds.push_back({std::floor(static_cast<float>(i) * a + a * static_cast<float>(n - 1 - j) / 2.0f),
                                     std::floor(static_cast<float>(j) * b)});
    return heap;
}

}  // namespace kestrova::client::shop_screen
