/*
 * Turns the entities that carry a Node into pixel boxes, matrices and a drawing order, all held in
 * the shared UiFrame. ui_layout rebuilds the tree from the hierarchy, so a tree index, its entity
 * and its placed result share one number throughout a run. The box computation asks LeafMeasure
 * for the sizes of texts and images, and those text sizes outlive the run in the frame. Placer
 * then walks from parents to children to derive physical boxes, clips and matrices, and
 * stack_order reads the visibility it left. The components are written back last, once both walks
 * have filled them.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/query.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_internal.hpp"
#include "engine/window/window.hpp"

namespace kestrova::engine::ui {

namespace detail {

// The first active camera with a UiCamera wins, even when it draws into an image. Without one, the
// choice falls on the active camera with the highest order among those without a target image; on
// equal orders the one met first stays.
Entity ui_camera(World& world) {
    Entity marked = Entity::null(), best = Entity::null();
    int32_t best_order = std::numeric_limits<int32_t>::min();
    world.query<const render::Camera, Opt<const UiCamera>>().each(
        [&](Entity e, const render::Camera& cam, const UiCamera* ui) {
            if (!cam.active) return;
            if (ui && marked.is_null()) marked = e;
            // The null test lets a camera through whose order is the smallest int32_t, which could
            // never be greater than the starting best_order.
            if (!cam.target.image && (best.is_null() || cam.order > best_order)) {
                best = e;
                best_order = cam.order;
            }
        });
    return marked.is_null() ? best : marked;
}

// An atlas index beyond the layout's cells falls through to the size of the whole image, as does a
// layout that is not found.
Size image_size(World& world, const ImageNode& img) {
    const auto* layouts = world.get_resource<render::AtlasLayouts>();
    const render::AtlasLayout* layout = img.atlas && layouts ? layouts->get(img.atlas->layout) : nullptr;
    if (layout && img.atlas->index < layout->cells.size()) {
        const render::Rect& r = layout->cells[img.atlas->index];
        // A cell may have min and max swapped on an axis; the size stays positive either way.
        return {std::abs(r.max[0] - r.min[0]), std::abs(r.max[1] - r.min[1])};
    }
    if (const auto* ctx = world.get_resource<render::RenderContext>(); ctx && ctx->gpu && img.image) {
        const gpu::Extent s = ctx->gpu->image_size(img.image);
        return {float(s.width), float(s.height)};
    }
    return {0, 0};
}

// Each source overrides the one before: a fixed 1440 by 810, the window, then the render context,
// whose window size yields to the camera's target image and that to the camera's viewport. A size
// with a zero side is passed over, so width and height always come out above zero.
void view_of(World& world, float& width, float& height, float& scale_factor) {
    const Window* window = world.get_resource<Window>();
    float window_scale = window && window->scale_factor > 0 ? window->scale_factor : 1.0f;
    width = 1440;
    height = 810;
    if (window && window->physical_width && window->physical_height) {
        width = float(window->physical_width);
        height = float(window->physical_height);
    }
    if (const auto* ctx = world.get_resource<render::RenderContext>(); ctx && ctx->gpu) {
        gpu::Extent size = ctx->window_size();
        const Entity cam = ui_camera(world);
        if (const render::Camera* c = cam.is_null() ? nullptr : world.get<render::Camera>(cam)) {
            if (c->target.image) size = ctx->gpu->image_size(c->target.image);
            if (c->viewport) size = {c->viewport->width, c->viewport->height};
        }
        if (size.width && size.height) {
            width = float(size.width);
            height = float(size.height);
        }
    }
    const UiScale* ui = world.get_resource<UiScale>();
    // A window scale or UiScale that is not positive counts as 1, because layout later divides by
    // this factor. A window at 2 with a UiScale of 1.5 gives 3 physical pixels per UI pixel.
    scale_factor = window_scale * (ui && ui->scale > 0 ? ui->scale : 1.0f);
}

// The result refers to either `own` or `buffer`, so it is good only as long as both live and stay
// unchanged. New runs are appended to `runs` without clearing it, and the node's own text gets no
// run: characters before the first run belong to it.
const std::string& text_with_spans(World& world, Entity e, const std::string& own, std::string& buffer,
                                   std::vector<SpanRun>* runs) {
    const auto& children = world.children_of(e);
    bool any = false;
    for (Entity c : children) any |= world.has<text::TextSpan>(c);
    if (!any) return own;
    std::string& all = buffer;
    all = own;
    uint32_t chars = 0;
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "aé" is three bytes but
    // two characters, so a span after it starts at 2.
    for (unsigned char b : own) chars += (b & 0xC0) != 0x80;
    for (Entity c : children) {
        const auto* span = world.get<text::TextSpan>(c);
        // A span that is also a Node has a box of its own in the layout, so its text is not joined
        // here.
        if (!span || world.has<Node>(c)) continue;
        if (runs) {
            const auto* colour = world.get<text::TextColor>(c);
            runs->push_back({chars, colour ? std::optional<render::Color>(colour->color) : std::nullopt});
        }
        all += span->value;
        for (unsigned char b : span->value) chars += (b & 0xC0) != 0x80;
    }
    return all;
}

}  // namespace detail

namespace {

using detail::UiFrame;

// Sizes the leaves: texts through the fonts, pictures by their texels.
class LeafMeasure : public Measure {
public:
    // The frame's entities must be complete before this runs, since node_texts is sized from them.
    // Without a font loaded fonts_ stays null, and texts then measure 0 by 0.
    LeafMeasure(World& world, UiFrame& frame, float scale)
        : world_(world), frame_(frame), entities_(frame.entities), scale_(scale) {
        auto slot = world.get_resource_mut<text::Fonts>();
        if (slot && slot.get().count() > 0) {
            // Rasterising glyphs on the way is the atlas's business, not a change.
            fonts_ = &slot.bypass_change_detection();
            // Has to come before any look_up, which stores pointers into the measures that
            // clearing would leave dangling.
            if (frame.measured_fonts != fonts_ || frame.measured_faces != fonts_->faces_revision()) {
                frame.measures.clear();
                frame.measured_fonts = fonts_;
                frame.measured_faces = fonts_->faces_revision();
            }
        }
        // Drops the pointers of the last layout, whose texts may have been forgotten since, and
        // puts each node back to Unknown.
        frame.node_texts.assign(entities_.size(), detail::NodeText{});
    }

    Size measure(uint32_t node, std::optional<float> known_width, std::optional<float> known_height,
                 AvailableSpace width, AvailableSpace height) override {
        detail::NodeText& nt = frame_.node_texts[node];
        // Text is looked for first, so a node with both a Text and an ImageNode is sized by its
        // text.
        if (nt.kind == detail::NodeText::Unknown) look_up(node, nt);
        if (nt.kind == detail::NodeText::IsText) return measure_text(node, nt, known_width, width);
        if (nt.kind == detail::NodeText::NoFonts) return {0, 0};
        if (const ImageNode* img = world_.get<ImageNode>(entities_[node]))
            return measure_image(*img, known_width, known_height);
        (void)height;
        return {0, 0};
    }

private:
    // What the node shows and its kept sizes, found once a layout: the flex
    // pass asks a leaf several times.
    void look_up(uint32_t node, detail::NodeText& nt) {
        const Entity e = entities_[node];
        const text::Text* t = world_.get<text::Text>(e);
        if (!t) {
            nt.kind = detail::NodeText::Other;
            return;
        }
        if (!fonts_) {
            nt.kind = detail::NodeText::NoFonts;
            return;
        }
        std::string joined;
        const std::string& value = detail::text_with_spans(world_, e, t->value, joined);
        text::TextStyle style;
        if (const auto* f = world_.get<text::TextFont>(e)) {
            style.font = f->font;
            style.size = f->size;
        }
        if (const auto* s = world_.get<text::TextLayoutSettings>(e)) style.linebreak = s->linebreak;
        // The size is kept in physical pixels, so a changed scale factor finds another style
        // instead of sizes measured at the old scale. A 16 pixel font at scale 1.5 is kept as 24.
        style.size *= scale_;

        // Texts rarely change between frames, and a page built again shows
        // the texts it showed before: sizes are kept by text and style.
        auto found = frame_.measures.find(std::string_view(value));
        if (found == frame_.measures.end()) found = frame_.measures.try_emplace(value).first;
        std::vector<detail::TextMeasures>& styles = found->second;
        auto same_style = [&](const detail::TextMeasures& m) {
            return m.font == style.font.value && m.size == style.size && m.linebreak == uint8_t(style.linebreak);
        };
        auto in_style = std::find_if(styles.begin(), styles.end(), same_style);
        if (in_style == styles.end()) {
            styles.push_back({style.font.value, style.size, uint8_t(style.linebreak), {}, 0});
            in_style = styles.end() - 1;
        }
        // Marks the style as used in this layout, which keeps it from being forgotten for the next
        // 256 frames.
        in_style->frame = frame_.frame_count;
        nt.kind = detail::NodeText::IsText;
        // Map keys and values stay where they are while others are added.
        nt.value = &found->first;
        // The value must point at the map's key and not at `value`, which may refer to the local
        // `joined` that ends with this call.
        nt.styles = &styles;
        // An index and not a pointer: another node with the same text in a new style may grow this
        // vector and move its elements.
        nt.style = uint32_t(in_style - styles.begin());
        nt.text_style = style;
    }

    Size measure_text(uint32_t node, const detail::NodeText& nt, std::optional<float> known_width,
                      AvailableSpace width) {
        // Widths are looked up and measured in physical pixels, while the sizes kept and returned
        // are in UI pixels. A known width goes before the available one; at scale 1.5 a width of
        // 100 is asked as 150. The two kinds without a width leave `at` at 0, so they match by
        // kind alone.
        detail::TextMeasures& cache = (*nt.styles)[nt.style];
        uint8_t kind = 2;
        float at = 0;
        if (known_width) {
            kind = 0;
            at = *known_width * scale_;
        } else if (width.kind == AvailableSpace::Kind::Definite) {
            kind = 0;
            at = width.value * scale_;
        } else if (width.kind == AvailableSpace::Kind::MinContent) {
            kind = 1;
        }
        for (const auto& entry : cache.entries)
            if (entry.kind == kind && entry.width == at) return {entry.w, entry.h};
        // A text asked at a new width is shaped once for all its widths (unless
        // the atlas started again since: measuring rasterises what it meets).
        if (shaped_node_ != node || shaped_generation_ != fonts_->generation()) {
            // Read before shaping: should the atlas start again while the text is shaped, the
            // stored generation is already old and the next new width shapes once more.
            shaped_generation_ = fonts_->generation();
            measurer_.shape(*fonts_, *nt.value, nt.text_style);
            shaped_node_ = node;
        }
        text::TextSize size;
        if (kind == 0)
            size = measurer_.measure(at);
        else if (kind == 1)
            size = measurer_.min_content();
        else
            size = measurer_.measure();
        // Whole physical pixels, so the width measured here holds the text
        // again when it is drawn.
        const Size result{std::ceil(size.width) / scale_, size.height / scale_};
        // Keeps at most eight sizes per style and drops the one added first; a hit does not renew
        // an entry.
        if (cache.entries.size() >= 8) cache.entries.erase(cache.entries.begin());
        cache.entries.push_back({kind, at, result.width, result.height});
        return result;
    }

    // Keeps the picture's proportions from one known side, the width going first: a 200 by 100
    // picture at a known width of 50 becomes 50 by 25. The tests against 0 avoid dividing by an
    // unknown size. With neither side known, one image pixel counts as one UI pixel.
    Size measure_image(const ImageNode& img, std::optional<float> kw, std::optional<float> kh) {
        const auto [w, h] = detail::image_size(world_, img);
        if (kw && w > 0) return {*kw, *kw * h / w};
        if (kh && h > 0) return {*kh * w / h, *kh};
        return {w, h};
    }

    World& world_;
    UiFrame& frame_;
    const std::vector<Entity>& entities_;
    float scale_;
    text::Fonts* fonts_ = nullptr;
    text::TextMeasurer measurer_;
    // No tree index has this value, so the first text asked is always shaped.
    uint32_t shaped_node_ = UINT32_MAX;
    uint32_t shaped_generation_ = 0;
};

// A Node below a parent without one starts a tree of its own. This matches the walk in ui_layout,
// which goes down only through children with a Node, so each node lands in exactly one tree.
bool is_ui_root(World& world, Entity e) {
    const Entity p = world.parent_of(e);
    return p.is_null() || !world.has<Node>(p);
}

// 3x2 affine product a * b.
void mul(const float a[6], const float b[6], float out[6]) {
    // Applied to a point, b acts first and a second. The product is finished in r before anything
    // is stored, so `out` may be the same array as a or b.
    const float r[6] = {a[0] * b[0] + a[2] * b[1],        a[1] * b[0] + a[3] * b[1],
                        a[0] * b[2] + a[2] * b[3],        a[1] * b[2] + a[3] * b[3],
                        a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]};
    for (int i = 0; i < 6; ++i) out[i] = r[i];
}

// Results are gathered here, by tree index, because stack_index is known only after the whole tree
// has been placed.
struct Placed {
    ComputedNode computed;
    UiGlobalTransform transform;
};

class Placer {
public:
    Placer(World& world, UiFrame& frame, std::vector<Placed>& placed) : world_(world), frame_(frame), placed_(placed) {}

    // The parent position is in UI pixels and unrounded, the clip in physical pixels as left, top,
    // right, bottom. `clip` holds meaningful values only when `clipped` is true. Parents come
    // before children, as position, visibility, clip and matrix are all handed down.
    void place(uint32_t n, float parent_x, float parent_y, bool parent_visible, const float clip[4], bool clipped,
               const float parent_m[6]) {
        const Entity e = frame_.entities[n];
        const LayoutBox& b = frame_.tree.boxes[n];
        const float s = frame_.scale_factor;
        Placed& out = placed_[n];
        ComputedNode& c = out.computed;
        c.inverse_scale_factor = 1.0f / s;
        const float ax = parent_x + b.x, ay = parent_y + b.y;
        // Snaps the absolute position, not the offset from the parent, so rounding does not add up
        // with depth.
        const PixelRect px = snap_to_pixels(ax, ay, b.width, b.height, s);
        c.x = px.left;
        c.y = px.top;
        c.width = px.right - px.left;
        c.height = px.bottom - px.top;
        c.content_width = b.content_width * s;
        c.content_height = b.content_height * s;
        for (int i = 0; i < 4; ++i) {
            // Borders are rounded to whole pixels while padding is not: a border of 1 at scale 1.5
            // becomes 2. The order is left, right, top, bottom, as the clip edges below rely on.
            c.border[i] = std::round(b.border[i] * s);
            c.padding[i] = b.padding[i] * s;
        }
        bool visible = b.displayed && parent_visible;
        if (const auto* v = world_.get<render::Visibility>(e)) {
            if (*v == render::Visibility::Hidden) visible = false;
            // An explicit Visible ignores the parent, so such a node shows even inside a hidden
            // one, provided the layout displays it.
            if (*v == render::Visibility::Visible) visible = b.displayed;
        }
        c.visible = visible;
        // This is the clip of the ancestors; the node's own overflow affects its children only.
        c.clipped = clipped;
        for (int i = 0; i < 4; ++i) c.clip[i] = clipped ? clip[i] : 0.0f;

        float m[6] = {parent_m[0], parent_m[1], parent_m[2], parent_m[3], parent_m[4], parent_m[5]};
        if (const auto* t = world_.get<UiTransform>(e)) {
            const float cx = c.x + c.width / 2, cy = c.y + c.height / 2;
            const float co = std::cos(t->rotation), si = std::sin(t->rotation);
            // Translate to the centre, scale, rotate (clockwise on a y-down
            // screen), move back, then the node's own offset.
            const float local[6] = {co * t->scale[0],
                                    si * t->scale[0],
                                    -si * t->scale[1],
                                    co * t->scale[1],
                                    cx + t->translation[0] * s,
                                    cy + t->translation[1] * s};
            // The centre is taken from the snapped box in physical pixels, which is why the
            // translation is scaled by s and the centre is not. With a scale of 2 and a centre at
            // 100, a left edge at 80 moves to 60.
            const float back[6] = {1, 0, 0, 1, -cx, -cy};
            float tmp[6];
            mul(local, back, tmp);
            mul(parent_m, tmp, m);
        }
        for (int i = 0; i < 6; ++i) out.transform.m[i] = m[i];

        // What the children are clipped to, and how far they are scrolled.
        const Node& style = frame_.tree.nodes[n].style;
        float child_clip[4] = {clip[0], clip[1], clip[2], clip[3]};
        bool child_clipped = clipped;
        if (style.overflow.clips()) {
            constexpr float big = 1e9f;
            // An axis that stays Visible keeps these far limits, so clipping one axis leaves the
            // other open.
            float own[4] = {-big, -big, big, big};
            if (style.overflow.x != OverflowAxis::Visible) {
                own[0] = c.x + c.border[0];
                own[2] = c.x + c.width - c.border[1];
            }
            if (style.overflow.y != OverflowAxis::Visible) {
                own[1] = c.y + c.border[2];
                own[3] = c.y + c.height - c.border[3];
            }
            // Intersects with the inherited clip. Boxes that do not overlap give a left beyond the
            // right, for example 120 and 100, which means nothing is left to show.
            if (child_clipped) {
                child_clip[0] = std::max(child_clip[0], own[0]);
                child_clip[1] = std::max(child_clip[1], own[1]);
                child_clip[2] = std::min(child_clip[2], own[2]);
                child_clip[3] = std::min(child_clip[3], own[3]);
            } else {
                for (int i = 0; i < 4; ++i) child_clip[i] = own[i];
            }
            child_clipped = true;
        }
        // Scrolling counts only on an axis set to Scroll and is limited to the overflow: content
        // of 500 in a box of 200 scrolls from 0 to 300. The inner max keeps the upper limit from
        // going below 0, which std::clamp does not allow. ScrollPosition itself is left as it is.
        float sx = 0, sy = 0;
        if (const auto* sp = world_.get<ScrollPosition>(e)) {
            if (style.overflow.x == OverflowAxis::Scroll)
                sx = std::clamp(sp->x, 0.0f, std::max(0.0f, b.content_width - b.width));
            if (style.overflow.y == OverflowAxis::Scroll)
                sy = std::clamp(sp->y, 0.0f, std::max(0.0f, b.content_height - b.height));
        }
        for (uint32_t child : frame_.tree.nodes[n].children)
            place(child, ax - sx, ay - sy, visible, child_clip, child_clipped, m);
    }

private:
    World& world_;
    UiFrame& frame_;
    std::vector<Placed>& placed_;
};

// Drawing order: layers by GlobalZIndex, within a layer depth first with
// siblings by ZIndex (stable).
void stack_order(World& world, UiFrame& frame, std::vector<Placed>& placed, const std::vector<uint32_t>& root_ids) {
    struct Layer {
        int32_t z;
        uint32_t node;
    };
    std::vector<Layer> layers;
    // Roots go in before the nested nodes with a GlobalZIndex, and the sort is stable, so a nested
    // node with value 0 is drawn after every root at 0.
    for (size_t i = 0; i < frame.roots.size(); ++i) {
        const auto* g = world.get<GlobalZIndex>(frame.roots[i]);
        layers.push_back({g ? g->value : 0, root_ids[i]});
    }
    for (size_t n = 0; n < frame.entities.size(); ++n) {
        const Entity e = frame.entities[n];
        // Roots are left out here because the loop above has already added them with their own
        // value.
        if (const auto* g = world.get<GlobalZIndex>(e); g && !is_ui_root(world, e)) layers.push_back({g->value, uint32_t(n)});
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.z < b.z; });
    frame.stack.clear();
    uint32_t next = 0;
    // One list for every level: a node's children take its end while the
    // node is visited, and give it back after.
    std::vector<std::pair<int32_t, uint32_t>> order;
    auto visit = [&](auto&& self, uint32_t n) -> void {
        // Hidden nodes take a number too, so stack_index is not a position in frame.stack: with
        // the second of three nodes hidden, the indices are 0, 1 and 2 but the stack holds two
        // entities.
        placed[n].computed.stack_index = next++;
        if (placed[n].computed.visible) frame.stack.push_back(frame.entities[n]);
        const size_t begin = order.size();
        bool any_z = false;
        for (uint32_t c : frame.tree.nodes[n].children) {
            const Entity ce = frame.entities[c];
            // Such a child starts its own layer, and taking it here as well would draw it twice.
            if (world.has<GlobalZIndex>(ce)) continue;
            const auto* z = world.get<ZIndex>(ce);
            any_z |= z != nullptr;
            order.push_back({z ? z->value : 0, c});
        }
        const size_t end = order.size();
        // Without a ZIndex among the siblings all keys are 0 and the order is already right.
        // Children with 2, none and -1 are drawn as -1, 0, 2.
        if (any_z)
            std::stable_sort(order.begin() + ptrdiff_t(begin), order.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        // Goes by index, since deeper visits push to `order` and may move its storage. Each visit
        // shrinks the list back to where it began, so begin to end still holds this node's
        // children.
        for (size_t i = begin; i < end; ++i) self(self, order[i].second);
        order.resize(begin);
    };
    for (const Layer& l : layers) visit(visit, l.node);
}

}  // namespace

void ui_layout(World& world) {
    UiFrame& frame = world.init_resource<UiFrame>();
    detail::view_of(world, frame.physical_width, frame.physical_height, frame.scale_factor);
    const float s = frame.scale_factor;
    const Size view{frame.physical_width / s, frame.physical_height / s};

    // The tree, rebuilt from the hierarchy: roots in query order, children
    // in the order they were attached.
    frame.tree.nodes.clear();
    frame.entities.clear();
    frame.roots.clear();
    world.query<const Node>().each([&](Entity e, const Node&) {
        if (is_ui_root(world, e)) frame.roots.push_back(e);
    });
    auto add = [&](auto&& self, Entity e, const Node& style) -> uint32_t {
        // The tree and frame.entities must grow together, parent before children, or the indices
        // would no longer name the same node.
        const uint32_t id = frame.tree.add(style);
        frame.entities.push_back(e);
        bool has_node_children = false;
        for (Entity c : world.children_of(e))
            if (const Node* child_style = world.get<Node>(c)) {
                has_node_children = true;
                const uint32_t child = self(self, c, *child_style);
                frame.tree.add_child(id, child);
            }
        // Only a node without Node children is sized by its content. The node is looked up again
        // by id, as adding the children may have moved the list.
        frame.tree.nodes[id].measured = !has_node_children && (world.has<text::Text>(e) || world.has<ImageNode>(e));
        return id;
    };
    std::vector<uint32_t> root_ids;
    for (Entity r : frame.roots) root_ids.push_back(add(add, r, *world.get<Node>(r)));

    // Raised before measuring, so styles used now carry the same count that forget_unused_texts
    // compares with.
    ++frame.frame_count;
    LeafMeasure measure(world, frame, s);
    if (root_ids.size() == 1) {
        compute_layout(frame.tree, root_ids[0], view, &measure);
    } else {
        std::vector<LayoutBox> boxes(frame.tree.nodes.size());
        // Each root is laid out against the full view, so several roots overlap instead of sharing
        // the space.
        for (uint32_t r : root_ids) {
            compute_layout(frame.tree, r, view, &measure);
            // compute_layout fills the whole list; keep this root's subtree.
            auto keep = [&](auto&& self, uint32_t n) -> void {
                boxes[n] = frame.tree.boxes[n];
                for (uint32_t c : frame.tree.nodes[n].children) self(self, c);
            };
            keep(keep, r);
        }
        frame.tree.boxes = std::move(boxes);
    }

    std::vector<Placed> placed(frame.tree.nodes.size());
    Placer placer(world, frame, placed);
    const float none[4] = {0, 0, 0, 0};
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    // Needs the final boxes of all the roots, and must come before stack_order, which reads the
    // visibility set here.
    for (uint32_t r : root_ids) placer.place(r, 0, 0, true, none, false, identity);
    stack_order(world, frame, placed, root_ids);

    // Waits until measuring is over, because it can erase texts and styles that node_texts refers
    // to.
    detail::forget_unused_texts(frame.measures, frame.frame_count);

    for (size_t n = 0; n < frame.entities.size(); ++n) {
        world.set_if_neq(frame.entities[n], placed[n].computed);
        world.set_if_neq(frame.entities[n], placed[n].transform);
    }
}

}  // namespace kestrova::engine::ui
