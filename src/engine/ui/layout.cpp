/*
 * Lays out a tree of nodes by flexbox rules and writes a box for the nodes it reaches.
 * `compute_layout` sizes the root against the view and starts `Engine::compute`, which recurses:
 * nodes without children go to `leaf`, the others to `flex`. The same recursion serves two kinds
 * of ask: sizing, which writes no boxes and is answered from a cache when it can be, and
 * performing, which writes the boxes of a subtree. Known sizes and available room go down and
 * border-box sizes come back up, while a child's position is written by its parent, relative to
 * the parent's border box. The steps in `flex` fill the shared item and line lists one after
 * another, so their order is fixed.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>

#include "base/check.hpp"

namespace kestrova::engine::ui {

namespace {

// Stands for "no maximum", so clamping needs no separate case for it.
constexpr float kInf = std::numeric_limits<float>::infinity();

using OptFloat = std::optional<float>;

// A width and a height, index 0 and 1, either of which may be not known yet. An unset value is not
// the same as 0.
struct OptSize {
    OptFloat v[2];
    friend bool operator==(const OptSize&, const OptSize&) = default;
};
struct Avail {
    AvailableSpace v[2];
    // Size from content on this axis, whatever the node's own size says
    // (the automatic minimum of flex items needs that).
    bool content[2] = {false, false};
    friend bool operator==(const Avail&, const Avail&) = default;
};

// A percentage of an unknown base gives nothing, just as auto does, and the caller picks what
// happens then. 25 percent of 200 gives 50.
OptFloat resolve(Val v, OptFloat base) {
    switch (v.kind) {
        case Val::Kind::Px: return v.value;
        case Val::Kind::Percent:
            if (base) return *base * v.value / 100.0f;
            return std::nullopt;
        case Val::Kind::Auto: break;
    }
    return std::nullopt;
}
float resolve_or(Val v, OptFloat base, float fallback) { return resolve(v, base).value_or(fallback); }

// The lower bound wins when the two cross: clampf(5, 10, 3) is 10.
float clampf(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

// Sides in the order left, right, top, bottom.
enum Side { L = 0, R = 1, T = 2, B = 3 };
// Axis 0 is horizontal and axis 1 vertical throughout, so code written with an axis index serves
// rows and columns alike.
int start_side(int axis) { return axis == 0 ? L : T; }
int end_side(int axis) { return axis == 0 ? R : B; }

// Only a definite room gets smaller, and not below 0; room given as min-content or max-content has
// no amount to take from.
AvailableSpace shrink(AvailableSpace a, float by) {
    if (a.is_definite()) return AvailableSpace::definite(std::max(0.0f, a.value - by));
    return a;
}

// A node's style in pixels. `size`, `min` and `max` are those of the border box; an unset `size`
// means it comes from the content or from the parent.
struct Resolved {
    float pad[4];
    float bor[4];
    float pb[2];        // padding + border per axis
    float pb_start[2];  // left / top
    OptFloat size[2];
    float min[2];
    float max[2];
};

Resolved resolve_style(const Node& s, OptSize parent) {
    Resolved r{};
    const Val pads[4] = {s.padding.left, s.padding.right, s.padding.top, s.padding.bottom};
    const Val bors[4] = {s.border.left, s.border.right, s.border.top, s.border.bottom};
    for (int i = 0; i < 4; ++i) {
        // Padding and borders in percent refer to the parent's width on both
        // axes, as on the web.
        r.pad[i] = std::max(0.0f, resolve_or(pads[i], parent.v[0], 0.0f));
        r.bor[i] = std::max(0.0f, resolve_or(bors[i], parent.v[0], 0.0f));
    }
    for (int a = 0; a < 2; ++a) {
        r.pb[a] = r.pad[start_side(a)] + r.pad[end_side(a)] + r.bor[start_side(a)] + r.bor[end_side(a)];
        r.pb_start[a] = r.pad[start_side(a)] + r.bor[start_side(a)];
    }
    const Val sizes[2] = {s.width, s.height};
    const Val mins[2] = {s.min_width, s.min_height};
    const Val maxs[2] = {s.max_width, s.max_height};
    for (int a = 0; a < 2; ++a) {
        r.size[a] = resolve(sizes[a], parent.v[a]);
        // A box is never smaller than its own padding and border, whatever its style asks: with 10
        // of padding on both sides a width of 15 becomes 20.
        r.min[a] = std::max(r.pb[a], resolve_or(mins[a], parent.v[a], 0.0f));
        // Raising the maximum to the minimum lets the minimum win when they contradict: min 50 and
        // max 30 give 50 for both.
        r.max[a] = std::max(r.min[a], resolve_or(maxs[a], parent.v[a], kInf));
        if (r.size[a]) r.size[a] = clampf(*r.size[a], r.min[a], r.max[a]);
    }
    return r;
}

// One child in the flow, filled in step by step: `basis` and `hyp_main` before lines are built,
// `target_main` once the line's room is shared out, then the cross sizes, then the positions.
// Positions count from the start of the content box in the direction of flow; reversal is applied
// only when the box is written.
struct Item {
    uint32_t node = 0;
    Resolved style;
    float margin[4] = {0, 0, 0, 0};
    // An auto margin has 0 in `margin` and is flagged here, so sums of margins need no special
    // case and the free room is given to it later.
    bool margin_auto[4] = {false, false, false, false};
    AlignItems align = AlignItems::Stretch;
    float basis = 0;
    float min_main = 0;
    // Set while `min_main` holds only the style's minimum and the content's has not been measured.
    // `size_main` makes up for it if the line has to shrink.
    bool min_pending = false;
    float hyp_main = 0;
    float target_main = 0;
    bool frozen = false;
    // Also lent to `resolve_flexible` for its violations, so it means a cross size only from
    // `size_cross` on.
    float hyp_cross = 0;
    float target_cross = 0;
    float pos_main = 0;
    float pos_cross = 0;
};

// The items [begin, end) of one line. `cross` includes the items' margins, and `offset` is the
// line's distance from the start of the content box across the flow.
struct Line {
    size_t begin = 0, end = 0;
    float cross = 0;
    float offset = 0;
};

// Lives for one layout. Its caches are indexed by node and never cleared, so nodes and styles must
// not change while it exists.
class Engine {
public:
    Engine(LayoutTree& tree, Measure* measure)
        : tree_(tree),
          measure_(measure),
          cache_(new CacheSlot[tree.nodes.size()]),
          resolved_(new ResolvedSlot[tree.nodes.size()]),
          percent_(new int8_t[tree.nodes.size()]) {
        // -1 means the style has not been looked at yet; `uses_percent` fills in 0 or 1 when first
        // asked.
        std::fill_n(percent_.get(), tree.nodes.size(), int8_t(-1));
    }

    // Border-box size of `n`. `known` are sizes already fixed by the parent;
    // `parent` is the size percentages refer to; `avail` the room for the
    // border box. With `perform`, boxes of the subtree are written.
    Size compute(uint32_t n, OptSize known, OptSize parent, Avail avail, bool perform) {
        const LayoutNode& node = tree_.nodes[n];
        // The node's own slot is not asked again below it: only its
        // descendants are resolved while it is laid out.
        const Resolved& r = resolved(n, parent);
        for (int a = 0; a < 2; ++a) {
            // A size fixed by the parent goes before the node's own, and the node's own is left
            // out when the ask is for the content's size.
            if (!known.v[a] && !avail.content[a]) known.v[a] = r.size[a];
            if (known.v[a]) known.v[a] = std::max(*known.v[a], r.pb[a]);
        }
        CacheKey key;
        // Performing goes round the cache: a remembered size would leave the boxes of the subtree
        // unwritten.
        if (!perform) {
            key = key_of(n, node, known, parent, avail);
            const CacheSlot& slot = cache_[n];
            for (uint8_t i = 0; i < slot.count; ++i)
                if (slot.entries[i].key == key) return {slot.entries[i].result[0], slot.entries[i].result[1]};
        }
        Size result;
        if (node.children.empty())
            result = leaf(n, node, r, known, avail);
        else
            result = flex(n, node, r, known, avail, perform);
        // The position is not set here, since only the caller knows where the box goes.
        if (perform) {
            LayoutBox& box = tree_.boxes[n];
            box.width = result.width;
            box.height = result.height;
            for (int i = 0; i < 4; ++i) {
                box.border[i] = r.bor[i];
                box.padding[i] = r.pad[i];
            }
            box.displayed = true;
            // A container's content size depends on how far its children reach, so `flex` writes
            // it; a leaf has nothing beyond its own box.
            if (node.children.empty()) {
                box.content_width = result.width;
                box.content_height = result.height;
            }
        } else {
            CacheSlot& slot = cache_[n];
            // The entries form a ring. The fourth one stored turns `next` back to 0 and `count` to
            // 4; a fifth overwrites the first and `count` stays at 4.
            slot.entries[slot.next] = {key, {result.width, result.height}};
            slot.next = uint8_t((slot.next + 1) % slot.entries.size());
            slot.count = std::max(slot.count, slot.next == 0 ? uint8_t(slot.entries.size()) : slot.next);
        }
        return result;
    }

private:
    // What a compute's result depends on, packed in a few words: which sizes
    // are set and the kinds of room in `flags`, the values (0 where unset)
    // compared as floats. Asks that differ only in what the node does not
    // read share a result: the size percentages refer to when the node's
    // style has none, the room on an axis whose size is known (a leaf reads
    // its room unless both are), and whether the ask sized from content, which
    // only chose the known sizes above.
    struct CacheKey {
        // Known sizes in 0 and 1, the size percentages refer to in 2 and 3, the room in 4 and 5.
        float v[6];
        uint32_t flags;
        bool operator==(const CacheKey& o) const {
            return flags == o.flags && v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] && v[3] == o.v[3] &&
                   v[4] == o.v[4] && v[5] == o.v[5];
        }
    };
    CacheKey key_of(uint32_t n, const LayoutNode& node, const OptSize& known, const OptSize& parent,
                    const Avail& avail) {
        CacheKey k;
        uint32_t flags = 0;
        const bool percent = uses_percent(n, node.style);
        const bool both_known = known.v[0] && known.v[1];
        for (int a = 0; a < 2; ++a) {
            // This has to match what `leaf` and `Flex` read from `avail`. If either begins to read
            // more, the key must hold it too, or asks with different answers would share one.
            const bool room_read = node.children.empty() ? !both_known : !known.v[a];
            k.v[a] = known.v[a].value_or(0.0f);
            k.v[2 + a] = percent ? parent.v[a].value_or(0.0f) : 0.0f;
            k.v[4 + a] = room_read ? avail.v[a].value : 0.0f;
            // Bits 0 and 1 tell which sizes are known, 2 and 3 which percentage bases are set.
            // They keep an unset value apart from a set 0, as both have 0 in `v`.
            flags |= uint32_t(known.v[a].has_value()) << a;
            if (percent) flags |= uint32_t(parent.v[a].has_value()) << (2 + a);
            // Four bits for each axis, from bit 8 and bit 12. One is added to the kind so that 0
            // is left to mean the room is not read.
            if (room_read) flags |= (uint32_t(avail.v[a].kind) + 1) << (8 + 4 * a);
        }
        k.flags = flags;
        return k;
    }
    // Whether resolving the style reads the size percentages refer to.
    bool uses_percent(uint32_t n, const Node& s) {
        // Margins, flex basis and offsets are not in the list below because the caller resolves
        // them, not the node's own compute. A value newly read by `resolve_style` belongs in it.
        int8_t& known = percent_[n];
        if (known < 0) {
            const Val vals[] = {s.padding.left, s.padding.right, s.padding.top, s.padding.bottom,
                                s.border.left,  s.border.right,  s.border.top,  s.border.bottom,
                                s.width,        s.height,        s.min_width,   s.min_height,
                                s.max_width,    s.max_height};
            known = 0;
            for (const Val& v : vals) known |= int8_t(v.kind == Val::Kind::Percent);
        }
        return known != 0;
    }
    struct CacheEntry {
        CacheKey key;
        float result[2];
    };
    // Left unset but for the count: a layout asks few nodes more than once,
    // so setting every entry of every node up would cost more than the asks.
    struct CacheSlot {
        std::array<CacheEntry, 4> entries;
        uint8_t count = 0;
        uint8_t next = 0;
    };
    // The style resolved against the last two sizes its percentages referred
    // to: the parent's flex pass and the node's own compute ask for the same
    // one, once while sizing the parent and once more placing it.
    struct ResolvedSlot {
        uint8_t count = 0, next = 0;
        OptSize parent[2];
        Resolved r[2];
    };
    // The two slots are filled in turn, so a later miss for the same node may overwrite what the
    // reference points to. `Item` and `lay_out_absolute` therefore hold copies.
    const Resolved& resolved(uint32_t n, const OptSize& parent) {
        ResolvedSlot& slot = resolved_[n];
        for (uint8_t i = 0; i < slot.count; ++i)
            if (slot.parent[i] == parent) return slot.r[i];
        const uint8_t i = slot.next;
        slot.r[i] = resolve_style(tree_.nodes[n].style, parent);
        slot.parent[i] = parent;
        slot.next = uint8_t(1 - i);
        slot.count = std::max<uint8_t>(slot.count, uint8_t(i + 1));
        return slot.r[i];
    }

    Size leaf(uint32_t n, const LayoutNode& node, const Resolved& r, OptSize known, Avail avail) {
        float out[2];
        // With both sizes fixed the content has no say, so the measuring callback is not called.
        if (known.v[0] && known.v[1]) return {*known.v[0], *known.v[1]};
        Size content{0, 0};
        if (node.measured && measure_) {
            // The callback works in content sizes: padding and border are taken off here and added
            // again below.
            OptFloat kw = known.v[0] ? OptFloat(std::max(0.0f, *known.v[0] - r.pb[0])) : std::nullopt;
            OptFloat kh = known.v[1] ? OptFloat(std::max(0.0f, *known.v[1] - r.pb[1])) : std::nullopt;
            AvailableSpace aw = shrink(avail.v[0], r.pb[0]);
            AvailableSpace ah = shrink(avail.v[1], r.pb[1]);
            // Text should wrap at the node's maximum width even when there is more room: with room
            // 500, maximum 300 and 20 of padding and border it is offered 280.
            if (aw.is_definite()) aw.value = std::min(aw.value, r.max[0] - r.pb[0]);
            content = measure_->measure(n, kw, kh, aw, ah);
        }
        const float c[2] = {content.width, content.height};
        // A known size is taken as it is, while a measured one is held to the style's limits.
        // Without a callback the content counts as 0, which leaves padding and border or the
        // minimum.
        for (int a = 0; a < 2; ++a) out[a] = known.v[a] ? *known.v[a] : clampf(c[a] + r.pb[a], r.min[a], r.max[a]);
        return {out[0], out[1]};
    }

    // One container's flex pass, step by step: its axes, its sizes as they
    // become known, and its items and lines (the level's scratch lists).
    struct Flex {
        Engine& e;
        const LayoutNode& node;
        const Node& s;
        const Resolved& r;
        bool reverse = false;
        bool wrap = false;
        int m = 0;  // the main axis
        int c = 1;  // the cross axis
        // Border-box size of the container. An axis that was not known stays 0 until `size_main`
        // or `size_cross` sets it.
        float node_size[2] = {0, 0};
        // Content-box size, unset as long as the axis depends on the content. `size_main` sets the
        // main one and `size_cross` the other, and the steps after them rely on that.
        OptFloat inner[2];
        AvailableSpace inner_avail[2];
        float main_gap = 0;
        float cross_gap = 0;
        OptSize percent_base;
        std::vector<Item>& items;
        std::vector<Line>& lines;
        std::vector<uint32_t>& absolute;

        // The axes, the sizes already known, the room inside and the gaps.
        Flex(Engine& engine, uint32_t n, const LayoutNode& laid_out, const Resolved& style, const OptSize& known,
             const Avail& avail)
            : e(engine),
              node(laid_out),
              s(laid_out.style),
              r(style),
              items(engine.scratch_items(n)),
              lines(engine.scratch_lines(n)),
              absolute(engine.scratch_absolute()) {
            // The main axis is the one items follow each other on: 0 in a row, 1 in a column.
            // Reversal does not change it, only the positions written at the end.
            const bool row = s.flex_direction == FlexDirection::Row || s.flex_direction == FlexDirection::RowReverse;
            reverse = s.flex_direction == FlexDirection::RowReverse ||
                      s.flex_direction == FlexDirection::ColumnReverse;
            wrap = s.flex_wrap != FlexWrap::NoWrap;
            m = row ? 0 : 1;
            c = 1 - m;
            for (int a = 0; a < 2; ++a) {
                if (known.v[a]) {
                    node_size[a] = *known.v[a];
                    inner[a] = std::max(0.0f, *known.v[a] - r.pb[a]);
                    inner_avail[a] = AvailableSpace::definite(*inner[a]);
                } else {
                    // Room is not a size: `inner` stays unset here, and the room only limits how
                    // far the content may spread, at most up to the node's own maximum.
                    inner_avail[a] = shrink(avail.v[a], r.pb[a]);
                    if (inner_avail[a].is_definite())
                        inner_avail[a].value = std::min(inner_avail[a].value, r.max[a] - r.pb[a]);
                }
            }
            auto gap_of = [&](int axis) {
                // Horizontal room between items is the column gap, vertical the row gap.
                return std::max(0.0f, resolve_or(axis == 0 ? s.column_gap : s.row_gap, inner[axis], 0.0f));
            };
            // Runs after the loop above because a gap in percent refers to `inner`; on an axis not
            // known yet it counts as 0.
            main_gap = gap_of(m);
            cross_gap = gap_of(c);
            // Taken once and not updated when `inner` is filled in later. In a container whose
            // height comes from its content, a child's height of 50 percent is therefore treated
            // as auto for this whole pass.
            percent_base = OptSize{{inner[0], inner[1]}};
        }

        float cross_margins(const Item& it) const { return it.margin[start_side(c)] + it.margin[end_side(c)]; }
        float main_margins(const Item& it) const { return it.margin[start_side(m)] + it.margin[end_side(m)]; }

        // Items in flow, with their margins and alignment; absolutely placed
        // children aside.
        void collect_items() {
            // The lists still hold what the last container on this nesting level left in them.
            items.clear();
            absolute.clear();
            for (uint32_t child : node.children) {
                const Node& cs = e.tree_.nodes[child].style;
                // Such a child gets no item and no compute, so its box keeps the `displayed =
                // false` it was reset to.
                if (cs.display == Display::None) continue;
                if (cs.position_type == PositionType::Absolute) {
                    absolute.push_back(child);
                    continue;
                }
                Item& it = items.emplace_back();
                it.node = child;
                // Resolved against the same base the child's compute gets later, so that call
                // normally finds it in the slot.
                it.style = e.resolved(child, percent_base);
                const Val ms[4] = {cs.margin.left, cs.margin.right, cs.margin.top, cs.margin.bottom};
                for (int i = 0; i < 4; ++i) {
                    it.margin_auto[i] = ms[i].is_auto();
                    // Percentages refer to the container's inner width for all four sides, and
                    // count as 0 while it is unknown.
                    it.margin[i] = resolve_or(ms[i], inner[0], 0.0f);
                }
                // Margins follow the flow: in a reversed line the item's far
                // side comes first.
                if (reverse) {
                    std::swap(it.margin[start_side(m)], it.margin[end_side(m)]);
                    std::swap(it.margin_auto[start_side(m)], it.margin_auto[end_side(m)]);
                }
                if (s.flex_wrap == FlexWrap::WrapReverse) {
                    std::swap(it.margin[start_side(c)], it.margin[end_side(c)]);
                    std::swap(it.margin_auto[start_side(c)], it.margin_auto[end_side(c)]);
                }
                switch (cs.align_self) {
                    case AlignSelf::Auto: it.align = s.align_items; break;
                    case AlignSelf::Start: it.align = AlignItems::Start; break;
                    case AlignSelf::End: it.align = AlignItems::End; break;
                    case AlignSelf::Center: it.align = AlignItems::Center; break;
                    case AlignSelf::Stretch: it.align = AlignItems::Stretch; break;
                }
            }
        }

            // The cross size an item is known to get before its lines are built:
            // its own, or the container's when it stretches in a single line.
        OptFloat early_cross(const Item& it) const {
            // The main size of wrapped text depends on this. With an inner cross size of 100 and
            // margins of 5 on both sides, a stretched item is measured at 90.
            if (it.style.size[c]) return it.style.size[c];
            if (!wrap && inner[c] && it.align == AlignItems::Stretch && !it.margin_auto[start_side(c)] &&
                !it.margin_auto[end_side(c)])
                return clampf(*inner[c] - cross_margins(it), it.style.min[c], it.style.max[c]);
            return std::nullopt;
        }
        float measure_main(const Item& it, AvailableSpace main_space) {
            OptSize k;
            k.v[c] = early_cross(it);
            Avail av;
            av.v[m] = main_space;
            // Makes compute pass over the item's own main size, which would otherwise be returned
            // in place of the content's.
            av.content[m] = true;
            av.v[c] = shrink(inner_avail[c], cross_margins(it));
            return axis_of(e.compute(it.node, k, percent_base, av, false), m);
        }
        // The automatic minimum: an item does not shrink below its content's
        // smallest size (nor its own size, if that is smaller).
        void auto_min(Item& it) {
            const LayoutNode& ln = e.tree_.nodes[it.node];
            // A leaf without measured content has nothing inside, so padding and border are its
            // smallest size and no compute is needed.
            float content_min = it.style.pb[m];
            if (!ln.children.empty() || ln.measured) content_min = measure_main(it, AvailableSpace::min_content());
            if (it.style.size[m]) content_min = std::min(content_min, *it.style.size[m]);
            // Content of at least 80 in an item 60 wide gives a minimum of 60. The style's maximum
            // caps the content's minimum, but its own minimum still wins.
            it.min_main = std::max(it.style.min[m], std::min(content_min, it.style.max[m]));
            it.min_pending = false;
        }

        // Flex base and hypothetical main sizes.
        void base_sizes() {
            // Items are asked for their widest content even when the room is definite; fitting
            // them to it is left to wrapping and shrinking. Only a container asked for its
            // smallest size passes that question on.
            const AvailableSpace content_space =
                inner_avail[m].kind == AvailableSpace::Kind::MinContent ? AvailableSpace::min_content()
                                                                        : AvailableSpace::max_content();
            for (Item& it : items) {
                const Node& cs = e.tree_.nodes[it.node].style;
                // The flex basis goes first, then the item's own size, then its content. A basis
                // in percent of an unknown size falls through to the next.
                OptFloat b = resolve(cs.flex_basis, inner[m]);
                if (!b) b = it.style.size[m];
                const bool from_content = !b;
                if (!b) b = measure_main(it, content_space);
                it.basis = std::max(*b, it.style.pb[m]);
                const Val min_style = m == 0 ? cs.min_width : cs.min_height;
                const OverflowAxis ov = m == 0 ? cs.overflow.x : cs.overflow.y;
                it.min_main = it.style.min[m];
                // A minimum set in the style replaces the automatic one, and an item that does not
                // show its overflow may get smaller than its content.
                if (min_style.is_auto() && ov == OverflowAxis::Visible) {
                    // A basis taken from the content is never below the content's
                    // smallest size, so that is only needed once the line shrinks.
                    if (from_content)
                        it.min_pending = true;
                    else
                        auto_min(it);
                }
                // For a pending item this uses the style's minimum only; `size_main` works it out
                // again if the automatic one turns out to matter.
                it.hyp_main = clampf(it.basis, it.min_main, it.style.max[m]);
            }
        }

        // Items into lines: one without wrapping, else as many as the main
        // room holds.
        void break_lines() {
            // Stays infinite for max-content, so all items share one line, while min-content sets
            // it to 0 and puts each item on its own.
            float line_limit = kInf;
            if (inner[m])
                line_limit = *inner[m];
            else if (inner_avail[m].is_definite())
                line_limit = inner_avail[m].value;
            else if (inner_avail[m].kind == AvailableSpace::Kind::MinContent)
                line_limit = 0;
            lines.clear();
            Line line;
            float used = 0;
            for (size_t i = 0; i < items.size(); ++i) {
                const float outer = items[i].hyp_main + main_margins(items[i]);
                // With a limit of 100 and a gap of 10, two items of 45 make exactly 100 and share
                // a line; a third would reach 155 and starts the next. The test on i lets an item
                // wider than the limit have a line to itself.
                if (wrap && i > line.begin && used + main_gap + outer > line_limit + 0.001f) {
                    line.end = i;
                    lines.push_back(line);
                    line = Line{};
                    line.begin = i;
                    used = 0;
                }
                used += (i > line.begin ? main_gap : 0.0f) + outer;
            }
            line.end = items.size();
            // There is at least one line, even without items, and `size_cross` counts on it when
            // it reads lines[0].
            lines.push_back(line);
        }

        // The container's main size, then each line's items grown or shrunk
        // into it.
        void size_main() {
            // An unknown main size is that of the longest line, before anything grows or shrinks.
            if (!inner[m]) {
                float longest = 0;
                for (const Line& line : lines) {
                    float sum = 0;
                    for (size_t i = line.begin; i < line.end; ++i)
                        sum += items[i].hyp_main + main_margins(items[i]) + (i > line.begin ? main_gap : 0.0f);
                    longest = std::max(longest, sum);
                }
                // Across the text direction a box shrinks to fit its room; down
                // it, it is as tall as its content.
                if (m == 0 && inner_avail[m].is_definite()) longest = std::min(longest, inner_avail[m].value);
                node_size[m] = clampf(longest + r.pb[m], r.min[m], r.max[m]);
                inner[m] = std::max(0.0f, node_size[m] - r.pb[m]);
            }

            for (const Line& line : lines) {
                float used = main_gap * float(line.end - line.begin - 1);
                for (size_t i = line.begin; i < line.end; ++i) used += items[i].hyp_main + main_margins(items[i]);
                // Only an overflowing line needs the minima put off in `base_sizes`. Each costs a
                // measuring of the item's subtree, so items that cannot shrink are passed over.
                if (used > *inner[m])
                    for (size_t i = line.begin; i < line.end; ++i) {
                        Item& it = items[i];
                        if (!it.min_pending || e.tree_.nodes[it.node].style.flex_shrink <= 0) continue;
                        auto_min(it);
                        it.hyp_main = clampf(it.basis, it.min_main, it.style.max[m]);
                    }
                e.resolve_flexible(items, line, *inner[m], main_gap, m);
            }
        }

        // Each item's cross size at its main size, then each line's and the
        // container's.
        void size_cross() {
            for (Item& it : items) {
                if (it.style.size[c]) {
                    it.hyp_cross = *it.style.size[c];
                } else {
                    // The item is asked with its final main size, because the height of wrapped
                    // text follows from its width. That is why the main sizes have to be settled
                    // first.
                    OptSize k;
                    k.v[m] = it.target_main;
                    Avail av;
                    av.v[m] = AvailableSpace::definite(it.target_main);
                    av.v[c] = shrink(inner_avail[c], cross_margins(it));
                    it.hyp_cross = axis_of(e.compute(it.node, k, percent_base, av, false), c);
                }
                it.hyp_cross = clampf(it.hyp_cross, it.style.min[c], it.style.max[c]);
            }
            for (Line& line : lines) {
                line.cross = 0;
                for (size_t i = line.begin; i < line.end; ++i)
                    line.cross = std::max(line.cross, items[i].hyp_cross + cross_margins(items[i]));
            }
            // Unknown until here: the container gets the sum of its lines and the gaps between
            // them, held to its own limits.
            if (!inner[c]) {
                float sum = 0;
                for (size_t i = 0; i < lines.size(); ++i) sum += lines[i].cross + (i > 0 ? cross_gap : 0.0f);
                node_size[c] = clampf(sum + r.pb[c], r.min[c], r.max[c]);
                inner[c] = std::max(0.0f, node_size[c] - r.pb[c]);
            }
            // A container that does not wrap has exactly one line, and that line fills it, so
            // items align to the whole container and not to the tallest item.
            if (!wrap) lines[0].cross = *inner[c];
        }

        // The lines across the container, as its content is aligned.
        void spread_lines() {
            float sum = 0;
            for (size_t i = 0; i < lines.size(); ++i) sum += lines[i].cross + (i > 0 ? cross_gap : 0.0f);
            // May be negative when the lines need more than there is. End and Center then move
            // them out before the start, while the other cases leave them there.
            float free = wrap ? *inner[c] - sum : 0.0f;
            const size_t k = lines.size();
            float offset = 0, between = 0;
            switch (wrap ? s.align_content : AlignContent::Start) {
                case AlignContent::Start: break;
                case AlignContent::End: offset = free; break;
                case AlignContent::Center: offset = free / 2; break;
                case AlignContent::Stretch:
                    // The lines themselves grow, so this must come before `place_in_lines`, which
                    // stretches items to the line. With 30 free and three lines each gets 10.
                    if (free > 0)
                        for (Line& line : lines) line.cross += free / float(k);
                    break;
                case AlignContent::SpaceBetween:
                    if (free > 0 && k > 1) between = free / float(k - 1);
                    break;
                // Spacing never pushes content out before the start: with no
                // room left these fall back to the start.
                case AlignContent::SpaceAround:
                    if (free > 0) {
                        // With 60 free and three lines there is 20 between them and 10 at each
                        // end.
                        between = free / float(k);
                        offset = between / 2;
                    }
                    break;
                case AlignContent::SpaceEvenly:
                    if (free > 0) {
                        between = free / float(k + 1);
                        offset = between;
                    }
                    break;
            }
            for (Line& line : lines) {
                line.offset = offset;
                offset += line.cross + cross_gap + between;
            }
        }

        // Stretching and placing in each line.
        void place_in_lines() {
            for (const Line& line : lines) {
                for (size_t i = line.begin; i < line.end; ++i) {
                    Item& it = items[i];
                    // An auto margin takes the free room, so there is none left to stretch into.
                    const bool auto_cross = it.margin_auto[start_side(c)] || it.margin_auto[end_side(c)];
                    if (it.align == AlignItems::Stretch && !it.style.size[c] && !auto_cross)
                        it.target_cross = clampf(line.cross - cross_margins(it), it.style.min[c], it.style.max[c]);
                    else
                        it.target_cross = it.hyp_cross;
                }
                e.place_main(items, line, *inner[m], main_gap, s.justify_content, m);
                for (size_t i = line.begin; i < line.end; ++i) {
                    Item& it = items[i];
                    // Negative for an item bigger than its line; centred, it then sticks out
                    // evenly on both sides.
                    const float free = line.cross - it.target_cross - cross_margins(it);
                    float off = 0;
                    const bool a0 = it.margin_auto[start_side(c)], a1 = it.margin_auto[end_side(c)];
                    // Auto margins go before the alignment: both centre the item, one at the start
                    // pushes it to the end, and one at the end leaves it where it is.
                    if (a0 || a1) {
                        if (a0 && a1)
                            off = free / 2;
                        else if (a0)
                            off = free;
                    } else {
                        switch (it.align) {
                            case AlignItems::Start:
                            case AlignItems::Stretch: break;
                            case AlignItems::End: off = free; break;
                            case AlignItems::Center: off = free / 2; break;
                        }
                    }
                    it.pos_cross = line.offset + it.margin[start_side(c)] + off;
                }
            }
        }

        // Every item laid out at its size and placed; `extent` grows to
        // what they reach.
        void lay_out_items(float extent[2]) {
            for (Item& it : items) {
                OptSize k;
                k.v[m] = it.target_main;
                k.v[c] = it.target_cross;
                Avail av;
                av.v[m] = AvailableSpace::definite(it.target_main);
                av.v[c] = AvailableSpace::definite(it.target_cross);
                // Both sizes are fixed, so the returned size tells nothing new; the call is made
                // to write the boxes of the subtree.
                e.compute(it.node, k, percent_base, av, true);
                float pm = it.pos_main, pc = it.pos_cross;
                // Mirrors the position within the content box: in an inner width of 100, an item
                // of 20 at position 0 goes to 80.
                if (reverse) pm = *inner[m] - it.pos_main - it.target_main;
                if (s.flex_wrap == FlexWrap::WrapReverse) pc = *inner[c] - it.pos_cross - it.target_cross;
                float pos[2];
                // From the content box to the border box, which child positions are relative to.
                pos[m] = r.pb_start[m] + pm;
                pos[c] = r.pb_start[c] + pc;
                LayoutBox& b = e.tree_.boxes[it.node];
                b.x = pos[0];
                b.y = pos[1];
                extent[m] = std::max(extent[m], pos[m] + it.target_main + it.margin[end_side(m)]);
                extent[c] = std::max(extent[c], pos[c] + it.target_cross + it.margin[end_side(c)]);
            }
        }

        // Absolutely placed children, in the padding box.
        void lay_out_absolute(float extent[2]) {
            // The padding box is the node less its borders. Percentages of absolute children refer
            // to it, unlike those of items in the flow, which refer to the content box.
            const float cb[2] = {std::max(0.0f, node_size[0] - r.bor[L] - r.bor[R]),
                                 std::max(0.0f, node_size[1] - r.bor[T] - r.bor[B])};
            const OptSize cb_base{{cb[0], cb[1]}};
            for (uint32_t child : absolute) {
                const Node& cs = e.tree_.nodes[child].style;
                const Resolved cr = e.resolved(child, cb_base);
                const OptFloat lo[2] = {resolve(cs.left, cb[0]), resolve(cs.top, cb[1])};
                const OptFloat hi[2] = {resolve(cs.right, cb[0]), resolve(cs.bottom, cb[1])};
                // Auto margins count as 0 here and do not centre the child.
                const float mar[4] = {resolve_or(cs.margin.left, cb[0], 0.0f), resolve_or(cs.margin.right, cb[0], 0.0f),
                                      resolve_or(cs.margin.top, cb[0], 0.0f), resolve_or(cs.margin.bottom, cb[0], 0.0f)};
                OptSize k;
                Avail av;
                for (int a = 0; a < 2; ++a) {
                    const float margins = mar[start_side(a)] + mar[end_side(a)];
                    k.v[a] = cr.size[a];
                    // Held at both sides and without a size of its own, the child fills what is
                    // between: in 200 with left 10 and right 30 it gets 160.
                    if (!k.v[a] && lo[a] && hi[a])
                        k.v[a] = clampf(cb[a] - *lo[a] - *hi[a] - margins, cr.min[a], cr.max[a]);
                    av.v[a] = AvailableSpace::definite(std::max(0.0f, cb[a] - lo[a].value_or(0) - hi[a].value_or(0) - margins));
                }
                const Size sz = e.compute(child, k, cb_base, av, true);
                const float size[2] = {sz.width, sz.height};
                float pos[2];
                for (int a = 0; a < 2; ++a) {
                    // The left or top offset wins when both are set.
                    if (lo[a]) {
                        pos[a] = r.bor[start_side(a)] + *lo[a] + mar[start_side(a)];
                    } else if (hi[a]) {
                        // Measured back from the far edge, so the size must be known first. In a
                        // node of 200 with a border of 1, a child of 50 with right 10 goes to 139.
                        pos[a] = node_size[a] - r.bor[end_side(a)] - *hi[a] - size[a] - mar[end_side(a)];
                    } else {
                        // Where it would sit as the only item of the line.
                        const float free = *inner[a] - size[a] - mar[start_side(a)] - mar[end_side(a)];
                        float off = 0;
                        // Any other alignment leaves the child at the start, as the spacing ones
                        // have nothing to space with a single item.
                        if (a == m) {
                            if (s.justify_content == JustifyContent::End) off = free;
                            if (s.justify_content == JustifyContent::Center) off = free / 2;
                        } else {
                            if (s.align_items == AlignItems::End) off = free;
                            if (s.align_items == AlignItems::Center) off = free / 2;
                        }
                        pos[a] = r.pb_start[a] + mar[start_side(a)] + off;
                    }
                }
                LayoutBox& b = e.tree_.boxes[child];
                b.x = pos[0];
                b.y = pos[1];
                for (int a = 0; a < 2; ++a) extent[a] = std::max(extent[a], pos[a] + size[a] + mar[end_side(a)]);
            }
        }
    };

    Size flex(uint32_t n, const LayoutNode& node, const Resolved& r, OptSize known, Avail avail, bool perform) {
        // Must come before `Flex`, whose constructor picks its scratch lists by the depth.
        // Children laid out further down raise it again and get other lists.
        const Depth guard(*this);
        Flex f(*this, n, node, r, known, avail);
        f.collect_items();
        f.base_sizes();
        f.break_lines();
        f.size_main();
        f.size_cross();
        f.spread_lines();
        f.place_in_lines();
        const Size result{f.node_size[0], f.node_size[1]};
        // A sizing ask needs the container's size only, so the children's boxes are left alone.
        if (!perform) return result;
        float extent[2] = {0, 0};
        f.lay_out_items(extent);
        f.lay_out_absolute(extent);
        LayoutBox& box = tree_.boxes[n];
        // How far the children reach, with the far padding and border added, but never less than
        // the node itself. It is larger than the box when the content overflows.
        box.content_width = std::max(f.node_size[0], extent[0] + r.pad[R] + r.bor[R]);
        box.content_height = std::max(f.node_size[1], extent[1] + r.pad[B] + r.bor[B]);
        return result;
    }

    static float axis_of(Size s, int axis) { return axis == 0 ? s.width : s.height; }

    void resolve_flexible(std::vector<Item>& items, const Line& line, float inner_main, float gap, int m) {
        const size_t count = line.end - line.begin;
        float used = gap * float(count > 0 ? count - 1 : 0);
        for (size_t i = line.begin; i < line.end; ++i)
            used += items[i].hyp_main + items[i].margin[start_side(m)] + items[i].margin[end_side(m)];
        // Whether the line grows or shrinks is decided once, from the clamped sizes, and holds for
        // all rounds below.
        const bool grow = used < inner_main;
        auto outer_margin = [&](const Item& it) { return it.margin[start_side(m)] + it.margin[end_side(m)]; };
        for (size_t i = line.begin; i < line.end; ++i) {
            Item& it = items[i];
            const Node& cs = tree_.nodes[it.node].style;
            const float factor = grow ? cs.flex_grow : cs.flex_shrink;
            it.target_main = it.hyp_main;
            // Items that cannot take part stand still at once: those with no factor, and those a
            // limit already holds against the direction, such as a growing item whose basis is
            // above its maximum.
            it.frozen = factor <= 0 || (grow && it.basis > it.hyp_main) || (!grow && it.basis < it.hyp_main);
        }
        auto free_space = [&]() {
            float sum = gap * float(count > 0 ? count - 1 : 0);
            for (size_t i = line.begin; i < line.end; ++i) {
                const Item& it = items[i];
                // A frozen item takes what it ended up with, while the others count with their
                // basis, as each round shares the room out from the start.
                sum += (it.frozen ? it.target_main : it.basis) + outer_margin(it);
            }
            return inner_main - sum;
        };
        const float initial_free = free_space();
        // Each round freezes at least one item, so a line needs no more rounds than it has items;
        // the count puts a cap on long lines.
        for (int guard = 0; guard < 64; ++guard) {
            bool any = false;
            float factors = 0, scaled = 0;
            for (size_t i = line.begin; i < line.end; ++i) {
                const Item& it = items[i];
                if (it.frozen) continue;
                any = true;
                const Node& cs = tree_.nodes[it.node].style;
                factors += grow ? cs.flex_grow : cs.flex_shrink;
                scaled += cs.flex_shrink * it.basis;
            }
            if (!any) break;
            float free = free_space();
            // Factors that add up to less than 1 hand out only that part of the room: one item
            // with a grow factor of 0.5 takes 50 of 100.
            if (factors < 1.0f) {
                const float limited = initial_free * factors;
                if (std::abs(limited) < std::abs(free)) free = limited;
            }
            for (size_t i = line.begin; i < line.end; ++i) {
                Item& it = items[i];
                if (it.frozen) continue;
                const Node& cs = tree_.nodes[it.node].style;
                if (grow) {
                    // With 90 free and factors of 1 and 2 the items get 30 and 60 on top of their
                    // basis.
                    it.target_main = factors > 0 ? it.basis + free * cs.flex_grow / factors : it.basis;
                } else {
                    // Shrinking is weighted by the basis, so large items give more: 40 too much
                    // with bases of 100 and 300 and equal factors leaves 90 and 270.
                    const float share = scaled > 0 ? cs.flex_shrink * it.basis / scaled : 0.0f;
                    it.target_main = it.basis + free * share;
                }
            }
            float total = 0;
            for (size_t i = line.begin; i < line.end; ++i) {
                Item& it = items[i];
                if (it.frozen) continue;
                const float clamped = clampf(it.target_main, it.min_main, it.style.max[m]);
                it.hyp_cross = clamped - it.target_main;  // the violation, kept for a moment
                total += it.hyp_cross;
                it.target_main = clamped;
            }
            for (size_t i = line.begin; i < line.end; ++i) {
                Item& it = items[i];
                if (it.frozen) continue;
                const float v = it.hyp_cross;
                // If clamping added more than it took away, the items at their minimum are frozen,
                // else those at their maximum. Two items of 100 in 100, the first with a minimum
                // of 80, come to 50 each; the first is frozen at 80 and the next round gives the
                // second 20.
                if (std::abs(total) < 1e-6f || (total > 0 && v > 0) || (total < 0 && v < 0)) it.frozen = true;
                it.hyp_cross = 0;
            }
        }
    }

    void place_main(std::vector<Item>& items, const Line& line, float inner_main, float gap, JustifyContent justify,
                    int m) {
        const size_t k = line.end - line.begin;
        float used = gap * float(k > 0 ? k - 1 : 0);
        int autos = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items[i];
            used += it.target_main + it.margin[start_side(m)] + it.margin[end_side(m)];
            autos += int(it.margin_auto[start_side(m)]) + int(it.margin_auto[end_side(m)]);
        }
        float free = inner_main - used;
        float auto_share = 0;
        // Auto margins take all the free room before `justify` sees it: 60 free and two of them
        // make 30 each. When the line overflows they stay 0.
        if (autos > 0 && free > 0) {
            auto_share = free / float(autos);
            free = 0;
        }
        float offset = 0, between = 0;
        switch (justify) {
            case JustifyContent::Start: break;
            // With negative room this moves the items out before the start, so the overflow is on
            // that side.
            case JustifyContent::End: offset = free; break;
            case JustifyContent::Center: offset = free / 2; break;
            case JustifyContent::SpaceBetween:
                if (free > 0 && k > 1) between = free / float(k - 1);
                break;
            // With no room left, spacing falls back to the start.
            case JustifyContent::SpaceAround:
                if (free > 0) {
                    between = free / float(k);
                    offset = between / 2;
                }
                break;
            case JustifyContent::SpaceEvenly:
                if (free > 0) {
                    between = free / float(k + 1);
                    offset = between;
                }
                break;
        }
        // Starts at the content box's edge in the direction of flow. `pos_main` is where the
        // item's border box begins, behind its margin.
        float cursor = offset;
        for (size_t i = line.begin; i < line.end; ++i) {
            Item& it = items[i];
            const float ms = it.margin[start_side(m)] + (it.margin_auto[start_side(m)] ? auto_share : 0.0f);
            const float me = it.margin[end_side(m)] + (it.margin_auto[end_side(m)] ? auto_share : 0.0f);
            it.pos_main = cursor + ms;
            cursor += ms + it.target_main + me + gap + between;
        }
    }

    // Each nesting level keeps its own scratch lists, so the recursion does
    // not allocate on every call.
    std::vector<Item>& scratch_items(uint32_t) {
        // The list goes by depth and not by node, so siblings on one level reuse each other's
        // buffers.
        if (depth_items_.size() <= depth_) depth_items_.resize(depth_ + 1);
        return depth_items_[depth_];
    }
    std::vector<Line>& scratch_lines(uint32_t) {
        if (depth_lines_.size() <= depth_) depth_lines_.resize(depth_ + 1);
        return depth_lines_[depth_];
    }
    std::vector<uint32_t>& scratch_absolute() {
        if (depth_absolute_.size() <= depth_) depth_absolute_.resize(depth_ + 1);
        return depth_absolute_[depth_];
    }

    LayoutTree& tree_;
    Measure* measure_;
    std::unique_ptr<CacheSlot[]> cache_;
    std::unique_ptr<ResolvedSlot[]> resolved_;
    std::unique_ptr<int8_t[]> percent_;
    // Deques: growing them for a deeper level keeps the lists of the levels
    // above (still in use up the recursion) where they are.
    std::deque<std::vector<Item>> depth_items_;
    std::deque<std::vector<Line>> depth_lines_;
    std::deque<std::vector<uint32_t>> depth_absolute_;
    // How many containers are being laid out at the moment, and so the index of the innermost
    // one's scratch lists.
    size_t depth_ = 0;

public:
    // Raises the depth for as long as it lives, so each way out of `flex` lowers it again.
    struct Depth {
        Engine& e;
        explicit Depth(Engine& en) : e(en) { ++e.depth_; }
        ~Depth() { --e.depth_; }
    };
};

}  // namespace

void compute_layout(LayoutTree& tree, uint32_t root, Size view, Measure* measure) {
    KESTROVA_CHECK(root < tree.nodes.size(), "layout root out of range");
    // All boxes are reset first, so nodes that are not reached, such as those below a hidden one,
    // stay marked as not displayed.
    tree.boxes.assign(tree.nodes.size(), LayoutBox{.displayed = false});
    const Node& s = tree.nodes[root].style;
    if (s.display == Display::None) return;
    Engine engine(tree, measure);
    const OptSize base{{view.width, view.height}};
    const float vs[2] = {view.width, view.height};
    const Val lo[2] = {s.left, s.top}, hi[2] = {s.right, s.bottom};
    const Val ms[2] = {s.margin.left, s.margin.top}, me[2] = {s.margin.right, s.margin.bottom};
    const bool absolute = s.position_type == PositionType::Absolute;
    OptSize known;
    Avail avail;
    float start[2], end[2], mstart[2], mend[2];
    // Used for the limits and to see whether the root has a size of its own; compute resolves the
    // style again for itself.
    const Resolved r = resolve_style(s, base);
    for (int a = 0; a < 2; ++a) {
        mstart[a] = resolve_or(ms[a], view.width, 0.0f);
        mend[a] = resolve_or(me[a], view.width, 0.0f);
        // Offsets count only for an absolute root. Margins count for any, and in percent they
        // refer to the view's width on both axes.
        start[a] = absolute ? resolve_or(lo[a], vs[a], 0.0f) : 0.0f;
        end[a] = absolute ? resolve_or(hi[a], vs[a], 0.0f) : 0.0f;
        // An absolute root held at both sides fills the view between them. Any other root without
        // a size is left unknown here and takes that of its content, not the whole view.
        if (!r.size[a] && absolute && !lo[a].is_auto() && !hi[a].is_auto())
            known.v[a] = clampf(vs[a] - start[a] - end[a] - mstart[a] - mend[a], r.min[a], r.max[a]);
        avail.v[a] = AvailableSpace::definite(std::max(0.0f, vs[a] - start[a] - end[a] - mstart[a] - mend[a]));
    }
    const Size size = engine.compute(root, known, base, avail, true);
    const float sz[2] = {size.width, size.height};
    float pos[2];
    for (int a = 0; a < 2; ++a) {
        // Placed from the far edge when only that offset is set: in a view 800 wide, a root 100
        // wide with right 20 begins at 680.
        if (absolute && lo[a].is_auto() && !hi[a].is_auto())
            pos[a] = vs[a] - end[a] - sz[a] - mend[a];
        else
            pos[a] = start[a] + mstart[a];
    }
    tree.boxes[root].x = pos[0];
    tree.boxes[root].y = pos[1];
}

PixelRect snap_to_pixels(float x, float y, float width, float height, float scale) {
    // Edges are snapped and not the width, so boxes that share an edge meet without a gap or an
    // overlap. At scale 1.5 a box from 1 to 2 covers pixels 2 to 3, and its neighbour begins at 3.
    auto snap = [&](float v) { return std::floor(v * scale + 0.5f); };
    return {snap(x), snap(y), snap(x + width), snap(y + height)};
}

}  // namespace kestrova::engine::ui
