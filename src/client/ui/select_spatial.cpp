/*
 * Picks items by their rectangles alone and returns indices into the caller's span, keeping no
 * state. step_focus scores the items ahead, and falls back on reading_order when a sideways step
 * finds none. nearest_item and scroll_to_show stand apart: one finds an item from a point, the
 * other a scroll distance.
 */
#include "client/ui/select_spatial.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kestrova::client::ui {

std::vector<std::size_t> reading_order(std::span<const ScreenRect> items) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // strong_order ranks even NaN centres, so the sort has a valid order for whatever floats
        // it gets; the stable sort keeps equal centres in input order.
        return std::strong_order(items[a].centre_y(), items[b].centre_y()) < 0;
    });
    std::vector<std::size_t> out;
    out.reserve(order.size());
    std::size_t row_start = 0;
    const auto close_row = [&](std::size_t end) {
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(row_start),
                         order.begin() + static_cast<std::ptrdiff_t>(end), [&](std::size_t a, std::size_t b) {
                             return std::strong_order(items[a].centre_x(), items[b].centre_x()) < 0;
                         });
        out.insert(out.end(), order.begin() + static_cast<std::ptrdiff_t>(row_start),
                   order.begin() + static_cast<std::ptrdiff_t>(end));
        row_start = end;
    };
    for (std::size_t i = 1; i < order.size(); ++i) {
        const ScreenRect& first = items[order[row_start]];
        const ScreenRect& r = items[order[i]];
        // Compared with the row's first item, not the previous one, so a slowly descending run
        // cannot chain into one row. With heights of 20, centres 0, 8 and 16 give a row of the
        // first two, and the third starts another.
        if (std::fabs(r.centre_y() - first.centre_y()) >= 0.5f * std::min(r.height(), first.height())) close_row(i);
    }
    // The loop closes a row only on meeting the next, so the last one is closed here.
    if (!order.empty()) close_row(order.size());
    return out;
}

std::optional<std::size_t> step_focus(std::span<const ScreenRect> items, std::size_t from, FocusStep step) {
    if (from >= items.size()) return std::nullopt;
    const ScreenRect& c = items[from];
    const bool vertical = step == FocusStep::Up || step == FocusStep::Down;
    std::optional<std::size_t> best;
    float best_score = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == from) continue;
        const ScreenRect& r = items[i];
        float forward = 0, cross = 0, half = 0, gap = 0;
        if (vertical) {
            forward = step == FocusStep::Up ? c.centre_y() - r.centre_y() : r.centre_y() - c.centre_y();
            cross = std::fabs(r.centre_x() - c.centre_x());
            half = std::min(c.height(), r.height()) / 2;
            // Zero when the two overlap sideways, else the empty space between their facing edges.
            gap = std::max({c.left - r.right, r.left - c.right, 0.0f});
        } else {
            forward = step == FocusStep::Left ? c.centre_x() - r.centre_x() : r.centre_x() - c.centre_x();
            cross = std::fabs(r.centre_y() - c.centre_y());
            half = std::min(c.width(), r.width()) / 2;
            gap = std::max({c.top - r.bottom, r.top - c.bottom, 0.0f});
            // A sideways step takes only items whose vertical span overlaps or touches the current
            // one's.
            if (gap > 0) continue;
        }
        // An item must lie ahead by more than half the smaller size, and more than 1, so items
        // that nearly share a centre line do not count.
        if (!(forward > std::max(half, 1.0f))) continue;
        // Lower is better, and sideways gaps weigh most: an item straight below at 60 scores 60,
        // while one 40 down, 50 across with a gap of 10 scores 25 + 40 + 30 = 95 and loses.
        const float score = 0.5f * cross + forward + 3 * gap;
        if (!best || score < best_score) {
            best = i;
            best_score = score;
        }
    }
    // Up and Down stop here, so focus stays put at the top and bottom.
    if (best || vertical) return best;
    const std::vector<std::size_t> order = reading_order(items);
    // The order holds every index once, so `from` is always found.
    const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), from) - order.begin());
    if (step == FocusStep::Left) return at > 0 ? std::optional{order[at - 1]} : std::nullopt;
    return at + 1 < order.size() ? std::optional{order[at + 1]} : std::nullopt;
}

std::optional<std::size_t> nearest_item(std::span<const ScreenRect> items, float x, float y) {
    std::optional<std::size_t> best;
    float best_d = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float dx = items[i].centre_x() - x, dy = items[i].centre_y() - y;
        const float d = dx * dx + dy * dy;
        if (!best || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

std::optional<float> scroll_to_show(float top, float height, float list_height, float margin) {
    // Written as negations so that NaN is refused too.
    if (!(height > 0) || !(list_height > 0)) return std::nullopt;
    // An item too tall to fit with both margins is aligned by its top. A negative result scrolls
    // back: top 2 with margin 5 gives -3.
    if (top < margin || list_height <= 2 * margin + height) return top - margin;
    // In a list 100 high with margin 5, an item at 90 that is 20 high ends at 110, 15 past the
    // limit of 95, so the result is 15.
    if (top + height > list_height - margin) return top + height - (list_height - margin);
    return 0.0f;
}

}  // namespace kestrova::client::ui
