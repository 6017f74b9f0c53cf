/*
 * Builds the UI camera's list of overlay sprites from the laid-out nodes. ui_draw walks the
 * frame's stack from back to front and, for a visible node, sends background, picture, border and
 * then text through one Emitter, which clips in layout space and applies the node's transform.
 * Painter makes boxes and corners out of a single generated texture. Laid-out texts, the glyph
 * page textures and that shape texture persist in UiDrawState. Glyph pixels are uploaded after the
 * walk, because laying out any text may add glyphs to the atlas.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/query.hpp"
#include "engine/render/overlay.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_internal.hpp"

namespace kestrova::engine::ui {

namespace {

// The picture rounded corners are cut from: 16 quarter circles of radius 32
// texels, from a thin ring (variant 0) to the full disc (variant 15), and a
// solid block that plain rectangles use, so a panel's background, border
// and corners share one texture and draw as one batch.
constexpr uint32_t kCell = 32;
// The 16 variants fill a 4 by 4 block of cells; the fifth column, x from 128 to 159, is left
// untouched and serves as the solid block.
constexpr uint32_t kShapesWidth = kCell * 5, kShapesHeight = kCell * 4;
constexpr int kFullDisc = 15;

// Colour stays white and only alpha carries the shape, so the sprite's colour alone decides the
// tint.
std::vector<uint8_t> shapes_pixels() {
    std::vector<uint8_t> px(size_t(kShapesWidth) * kShapesHeight * 4, 255);
    for (int v = 0; v < 16; ++v) {
        const uint32_t ox = uint32_t(v % 4) * kCell, oy = uint32_t(v / 4) * kCell;
        const float r = float(kCell);
        // Variant v leaves a ring (v + 1) / 16 of the radius thick: variant 0 has inner radius 30,
        // a ring of 2 texels, and variant 7 has 16. The negative value marks a disc without a
        // hole.
        const float inner = v == kFullDisc ? -1.0f : r * (1.0f - float(v + 1) / 16.0f);
        for (uint32_t y = 0; y < kCell; ++y)
            for (uint32_t x = 0; x < kCell; ++x) {
                // The quarter is the top-left one: the centre is the cell's bottom-right corner.
                const float dx = r - (float(x) + 0.5f), dy = r - (float(y) + 0.5f);
                const float d = std::sqrt(dx * dx + dy * dy);
                // Coverage falls over one texel centred on the edge: full at distance 31.5, half
                // at 32, none at 32.5. The inner edge below is softened the same way.
                const float outer_cov = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
                const float inner_cov = inner < 0 ? 1.0f : std::clamp(d - inner + 0.5f, 0.0f, 1.0f);
                px[(size_t(oy + y) * kShapesWidth + ox + x) * 4 + 3] = uint8_t(std::lround(outer_cov * inner_cov * 255));
            }
    }
    return px;
}

// A text laid out in one style at one width. Kept by the text itself rather
// than by its node, so a page built again (new nodes, the same texts) lays
// out none of the texts it showed before.
struct CachedText {
    text::TextStyle style;
    std::optional<float> width;
    text::TextLayout layout;
    uint32_t frame = 0;  // the last frame that drew it

    // The string itself is not compared, as it is the key of the map that holds these entries.
    // Size and width must match exactly, so another scale or box width makes a new entry.
    bool same(const text::TextStyle& s, std::optional<float> w) const {
        return style.font == s.font && style.size == s.size && style.justify == s.justify &&
               style.linebreak == s.linebreak && width == w;
    }
};

// Resource: the UI's textures and its laid-out texts.
struct UiDrawState {
    gpu::ImageId shapes;
    // Runs parallel to the pages of text::Fonts: texture i shows page i, so pages are added in
    // order.
    std::vector<gpu::ImageId> pages;
    // The transparent hash and equality allow a lookup by string_view without building a string.
    std::unordered_map<std::string, std::vector<CachedText>, detail::TextHash, std::equal_to<>> texts;
    // The fonts the texts were laid out with; other fonts make them stale.
    const void* laid_out_fonts = nullptr;
    uint32_t laid_out_faces = 0;
    // Counts the runs of ui_draw and is stamped on the texts they draw.
    uint32_t frame = 0;
    // Kept between frames so a text node allocates nothing.
    std::vector<detail::SpanRun> runs;
    std::string joined;
};

struct Quad {
    float x0, y0, x1, y1;  // layout space, physical pixels
    float u0, v0, u1, v1;  // normalised
};

// Turns layout-space quads into draw items, in call order. set_node must come before the first
// quad, since the matrix pointer starts out null.
class Emitter {
public:
    Emitter(std::vector<gpu::DrawItem>& out) : out_(out) {}

    // Keeps pointers into the two components rather than copies, so these must not move or go away
    // before the next set_node.
    void set_node(const ComputedNode& c, const UiGlobalTransform& t) {
        clip_ = c.clipped ? c.clip : nullptr;
        m_ = t.m;
    }

    void quad(Quad q, gpu::ImageId image, Color color) {
        // Callers rely on this to swallow empty pieces, such as the side strips of a pill shape or
        // the middle of a squeezed nine-slice.
        if (color.a <= 0.0f || q.x1 <= q.x0 || q.y1 <= q.y0) return;
        if (clip_) {
            // Cut the quad to the clip rectangle, moving its texture
            // coordinates with the edges.
            const float w = q.x1 - q.x0, h = q.y1 - q.y0;
            // Texture change per pixel, taken before any edge moves. A quad from 0 to 100 with u
            // from 0 to 1, clipped at 25, starts at u 0.25; a mirrored one has a negative step and
            // starts at 0.75.
            const float du = (q.u1 - q.u0) / w, dv = (q.v1 - q.v0) / h;
            if (q.x0 < clip_[0]) { q.u0 += (clip_[0] - q.x0) * du; q.x0 = clip_[0]; }
            if (q.x1 > clip_[2]) { q.u1 -= (q.x1 - clip_[2]) * du; q.x1 = clip_[2]; }
            if (q.y0 < clip_[1]) { q.v0 += (clip_[1] - q.y0) * dv; q.y0 = clip_[1]; }
            if (q.y1 > clip_[3]) { q.v1 -= (q.y1 - clip_[3]) * dv; q.y1 = clip_[3]; }
            // A quad wholly outside the clip comes out of the cuts with its edges crossed.
            if (q.x1 <= q.x0 || q.y1 <= q.y0) return;
        }
        gpu::DrawItem& item = out_.emplace_back();
        item.kind = gpu::DrawKind::Sprite;
        item.image = image;
        gpu::SpriteInstance& s = item.sprite;
        float ox, oy;
        detail::apply(m_, q.x0, q.y0, ox, oy);
        const float w = q.x1 - q.x0, h = q.y1 - q.y0;
        // The axes are the quad's edge vectors: the matrix columns times width and height.
        // Translation goes into the origin alone, so turned nodes come out right.
        s.axes[0] = m_[0] * w;
        s.axes[1] = m_[1] * w;
        s.axes[2] = m_[2] * h;
        s.axes[3] = m_[3] * h;
        s.origin[0] = ox;
        s.origin[1] = oy;
        s.uv[0] = q.u0;
        s.uv[1] = q.v0;
        s.uv[2] = q.u1;
        s.uv[3] = q.v1;
        s.color[0] = color.r;
        s.color[1] = color.g;
        s.color[2] = color.b;
        s.color[3] = color.a;
    }

private:
    std::vector<gpu::DrawItem>& out_;
    const float* clip_ = nullptr;
    const float* m_ = nullptr;
};

class Painter {
public:
    Painter(Emitter& emit, gpu::ImageId shapes) : emit_(emit), shapes_(shapes) {}

    void rect(float x, float y, float w, float h, Color c) {
        // The middle of the solid block: linear sampling stays inside it.
        const float u = (float(kCell) * 4.5f) / float(kShapesWidth), v = (float(kCell) * 0.5f) / float(kShapesHeight);
        // Both corners share one texture point, (0.9, 0.125), so clipping has no coordinates to
        // shift.
        emit_.quad({x, y, x + w, y + h, u, v, u, v}, shapes_, c);
    }

    // A quarter of variant `v` in the box, turned to the given corner
    // (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left).
    void corner(float x, float y, float r, int corner_index, int v, Color c) {
        const float cx = float(v % 4) * kCell, cy = float(v / 4) * kCell;
        // Half a texel is kept off each side so that linear sampling does not pick up the
        // neighbouring cell. Variant 15 starts at texel 96 and is read from 96.5 to 127.5.
        float u0 = (cx + 0.5f) / kShapesWidth, u1 = (cx + kCell - 0.5f) / kShapesWidth;
        float v0 = (cy + 0.5f) / kShapesHeight, v1 = (cy + kCell - 0.5f) / kShapesHeight;
        // The stored quarter is the top-left one; mirroring u, v or both gives the other three
        // corners.
        if (corner_index == 1 || corner_index == 2) std::swap(u0, u1);
        if (corner_index == 2 || corner_index == 3) std::swap(v0, v1);
        emit_.quad({x, y, x + r, y + r, u0, v0, u1, v1}, shapes_, c);
    }

    // Four corners, a full-height middle and two side strips meet without overlapping, so a
    // translucent colour is not blended twice. A box of 100 by 40 with radius 50 is limited to 20:
    // the middle is 60 wide and the side strips have no height.
    void rounded_fill(float x, float y, float w, float h, float r, Color c) {
        r = std::min({r, w / 2, h / 2});
        if (r < 0.5f) return rect(x, y, w, h, c);
        corner(x, y, r, 0, kFullDisc, c);
        corner(x + w - r, y, r, 1, kFullDisc, c);
        corner(x + w - r, y + h - r, r, 2, kFullDisc, c);
        corner(x, y + h - r, r, 3, kFullDisc, c);
        rect(x + r, y, w - 2 * r, h, c);
        rect(x, y + r, r, h - 2 * r, c);
        rect(x + w - r, y + r, r, h - 2 * r, c);
    }

    // `b` is in the order left, right, top, bottom. Without rounding, the top and bottom strips
    // take the full width and the sides fit between them, again without overlap.
    void border(float x, float y, float w, float h, const float b[4], float r, Color c) {
        r = std::min({r, w / 2, h / 2});
        if (r < 0.5f) {
            rect(x, y, w, b[2], c);
            rect(x, y + h - b[3], w, b[3], c);
            rect(x, y + b[2], b[0], h - b[2] - b[3], c);
            rect(x + w - b[1], y + b[2], b[1], h - b[2] - b[3], c);
            return;
        }
        const float widest = std::max({b[0], b[1], b[2], b[3]});
        // Picks the ring whose share of the radius is nearest to the widest border. A border of 4
        // on radius 16 gives 4 - 1 = variant 3, a ring of 8 texels in 32, which is a quarter of
        // the radius. A border as wide as the radius or wider takes the full disc.
        const int v = std::clamp(int(std::lround(widest / r * 16.0f)) - 1, 0, kFullDisc);
        corner(x, y, r, 0, v, c);
        corner(x + w - r, y, r, 1, v, c);
        corner(x + w - r, y + h - r, r, 2, v, c);
        corner(x, y + h - r, r, 3, v, c);
        rect(x + r, y, w - 2 * r, b[2], c);
        rect(x + r, y + h - b[3], w - 2 * r, b[3], c);
        rect(x, y + r, b[0], h - 2 * r, c);
        rect(x + w - b[1], y + r, b[1], h - 2 * r, c);
    }

private:
    Emitter& emit_;
    gpu::ImageId shapes_;
};

// Gives physical pixels. Px values are scaled, but a percentage is not, because the box it refers
// to is already physical: 50% of 80 by 40 is 20.
float radius_of(const BorderRadius* br, const ComputedNode& c, float scale) {
    if (!br) return 0;
    const float shorter = std::min(c.width, c.height);
    switch (br->radius.kind) {
        case Val::Kind::Px: return br->radius.value * scale;
        case Val::Kind::Percent: return br->radius.value / 100.0f * shorter;
        case Val::Kind::Auto: break;
    }
    return 0;
}

void draw_image(Emitter& emit, const gpu::Renderer& gpu, const render::AtlasLayouts* layouts, const ImageNode& img,
                float x, float y, float w, float h, float scale) {
    if (!img.image) return;
    const gpu::Extent tex = gpu.image_size(img.image);
    // An empty texture would lead to a division by zero in the coordinates below.
    if (!tex.width || !tex.height) return;
    render::Rect src{{0, 0}, {float(tex.width), float(tex.height)}};
    const render::AtlasLayout* layout = img.atlas && layouts ? layouts->get(img.atlas->layout) : nullptr;
    // Without a layout, or with an index past its cells, the whole image is drawn.
    if (layout && img.atlas->index < layout->cells.size()) {
        const render::Rect& r = layout->cells[img.atlas->index];
        // Sorts the cell's corners, so a rectangle stored with min and max exchanged still gives
        // positive sizes.
        src = {{std::min(r.min[0], r.max[0]), std::min(r.min[1], r.max[1])},
               {std::max(r.min[0], r.max[0]), std::max(r.min[1], r.max[1])}};
    }
    const float tw = float(tex.width), th = float(tex.height);
    if (!img.image_mode.sliced) {
        float u0 = src.min[0] / tw, u1 = src.max[0] / tw, v0 = src.min[1] / th, v1 = src.max[1] / th;
        if (img.flip_x) std::swap(u0, u1);
        if (img.flip_y) std::swap(v0, v1);
        emit.quad({x, y, x + w, y + h, u0, v0, u1, v1}, img.image, img.color);
        return;
    }
    const TextureSlicer& sl = *img.image_mode.sliced;
    // Texel borders, in the order they are drawn (a mirrored picture shows
    // its right border on the left).
    float bl = sl.border[0], br = sl.border[1], bt = sl.border[2], bb = sl.border[3];
    const float sw = src.max[0] - src.min[0], sh = src.max[1] - src.min[1];
    // Opposite borders may not pass the middle of the source, or the centre slice would turn
    // inside out.
    bl = std::min(bl, sw / 2);
    br = std::min(br, sw / 2);
    bt = std::min(bt, sh / 2);
    bb = std::min(bb, sh / 2);
    // UI pixels per texel of the corners: at most the slicer's, less when
    // the node cannot hold two corners.
    float k = std::max(0.0f, sl.max_corner_scale);
    // `w` is physical, hence the division by scale. Borders of 16 + 16 texels in a node 24 UI
    // pixels wide give k = 0.75, so each corner is 12 wide and the middle vanishes. Both axes
    // share k, which keeps the corners' proportions.
    if (bl + br > 0) k = std::min(k, w / scale / (bl + br));
    if (bt + bb > 0) k = std::min(k, h / scale / (bt + bb));
    const float sx[4] = {src.min[0], src.min[0] + bl, src.max[0] - br, src.max[0]};
    const float sy[4] = {src.min[1], src.min[1] + bt, src.max[1] - bb, src.max[1]};
    // Borders swap sides with the flip here, while the source cuts above stay in texture order.
    const float dl = (img.flip_x ? br : bl) * k * scale, dr = (img.flip_x ? bl : br) * k * scale;
    const float dt = (img.flip_y ? bb : bt) * k * scale, db = (img.flip_y ? bt : bb) * k * scale;
    const float dx[4] = {x, x + dl, x + w - dr, x + w};
    const float dy[4] = {y, y + dt, y + h - db, y + h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // When flipped, screen column 0 shows source column 2, and the swaps below mirror the
            // slice itself; both are needed for a true mirror image.
            const int scol = img.flip_x ? 2 - col : col, srow = img.flip_y ? 2 - row : row;
            float u0 = sx[scol] / tw, u1 = sx[scol + 1] / tw, v0 = sy[srow] / th, v1 = sy[srow + 1] / th;
            if (img.flip_x) std::swap(u0, u1);
            if (img.flip_y) std::swap(v0, v1);
            emit.quad({dx[col], dy[row], dx[col + 1], dy[row + 1], u0, v0, u1, v1}, img.image, img.color);
        }
}

}  // namespace

void ui_draw(World& world) {
    auto ctx_slot = world.get_resource_mut<render::RenderContext>();
    const auto* frame = world.get_resource<detail::UiFrame>();
    if (!ctx_slot || !ctx_slot.get().gpu || !frame) return;
    gpu::Renderer& gpu = *ctx_slot.bypass_change_detection().gpu;
    const Entity camera = detail::ui_camera(world);
    if (camera.is_null()) return;
    // Done before any component pointer is taken below, as adding a component may move others.
    if (!world.has<render::OverlayDraws>(camera)) world.insert(camera, render::OverlayDraws{});
    UiDrawState& state = world.init_resource<UiDrawState>();
    ++state.frame;
    if (!state.shapes) {
        const auto px = shapes_pixels();
        state.shapes = gpu.create_image_from_pixels({kShapesWidth, kShapesHeight}, gpu::Format::Rgba8Unorm,
                                                    gpu::SamplerDesc{}, px);
    }
    auto draws = world.get_mut<render::OverlayDraws>(camera);
    std::vector<gpu::DrawItem>& out = draws.bypass_change_detection().items;
    out.clear();
    Emitter emit(out);
    Painter paint(emit, state.shapes);
    const auto* layouts = world.get_resource<render::AtlasLayouts>();
    const float s = frame->scale_factor;
    auto fonts_slot = world.get_resource_mut<text::Fonts>();
    // With no font loaded the texts are skipped, while boxes and pictures are still drawn.
    text::Fonts* fonts = fonts_slot && fonts_slot.get().count() > 0 ? &fonts_slot.bypass_change_detection() : nullptr;
    if (fonts && (state.laid_out_fonts != fonts || state.laid_out_faces != fonts->faces_revision())) {
        state.texts.clear();
        state.laid_out_fonts = fonts;
        state.laid_out_faces = fonts->faces_revision();
    }

    // Items are appended in stack order, so later nodes cover earlier ones; pick walks the same
    // stack in reverse.
    for (Entity e : frame->stack) {
        const ComputedNode* c = world.get<ComputedNode>(e);
        const UiGlobalTransform* t = world.get<UiGlobalTransform>(e);
        if (!c || !t || !c->visible) continue;
        emit.set_node(*c, *t);
        const float ix = c->x + c->border[0], iy = c->y + c->border[2];
        const float iw = c->width - c->border[0] - c->border[1], ih = c->height - c->border[2] - c->border[3];
        // Every quad of the background, the picture and the border lies in
        // the box, so a box wholly outside its clip draws none of them (a
        // scrolled list's rows out of view).
        const bool box_out = c->clipped && (c->x >= c->clip[2] || c->y >= c->clip[3] ||
                                            c->x + c->width <= c->clip[0] || c->y + c->height <= c->clip[1]);
        // Text is left out of this test and has its own below, since glyphs can reach past the
        // box.
        if (!box_out) {
            const float radius = radius_of(world.get<BorderRadius>(e), *c, s);
            if (const auto* bg = world.get<BackgroundColor>(e); bg && bg->color.a > 0)
                paint.rounded_fill(c->x, c->y, c->width, c->height, radius, bg->color);
            if (const auto* img = world.get<ImageNode>(e)) draw_image(emit, gpu, layouts, *img, ix, iy, iw, ih, s);
            if (const auto* bc = world.get<BorderColor>(e);
                bc && bc->color.a > 0 && (c->border[0] > 0 || c->border[1] > 0 || c->border[2] > 0 || c->border[3] > 0))
                paint.border(c->x, c->y, c->width, c->height, c->border, radius, bc->color);
        }

        const auto* txt = world.get<text::Text>(e);
        if (!txt || !fonts) continue;
        std::vector<detail::SpanRun>& runs = state.runs;
        runs.clear();
        const std::string& value = detail::text_with_spans(world, e, txt->value, state.joined, &runs);
        if (value.empty()) continue;
        text::TextStyle style;
        if (const auto* f = world.get<text::TextFont>(e)) {
            style.font = f->font;
            style.size = f->size;
        }
        if (const auto* ls = world.get<text::TextLayoutSettings>(e)) {
            style.justify = ls->justify;
            style.linebreak = ls->linebreak;
        }
        // Texts are laid out in physical pixels, so glyph positions need no further scaling.
        style.size *= s;
        const float cx = ix + c->padding[0], cy = iy + c->padding[2];
        const float cw = std::max(0.0f, iw - c->padding[0] - c->padding[1]);
        const std::optional<float> width = text_wrap_width(cw);
        // A text runs down from its content box's top, and no glyph rises
        // more than its size above its line: a text beginning further than
        // that below its clip shows nothing, and is not laid out until it
        // scrolls into view.
        const auto* shadow = world.get<text::TextShadow>(e);
        const auto* outline = world.get<text::TextOutline>(e);
        // An outline is at least one physical pixel thick, however small its width comes out after
        // scaling.
        const float ring = outline ? std::max(1.0f, std::round(outline->width * s)) : 0.0f;
        const float rise = 2 * style.size + (shadow ? std::abs(std::round(shadow->offset[1] * s)) : 0.0f) + ring;
        // With size 20, a shadow offset of 3 and a ring of 1, the rise is 44; against a clip
        // ending at 600, a text starting at 644 or lower is skipped.
        if (c->clipped && cy - rise >= c->clip[3]) continue;
        auto found = state.texts.find(std::string_view(value));
        // The key string is copied only when the text is not yet in the map.
        if (found == state.texts.end()) found = state.texts.try_emplace(value).first;
        std::vector<CachedText>& styles = found->second;
        auto in_style = std::find_if(styles.begin(), styles.end(),
                                     [&](const CachedText& t) { return t.same(style, width); });
        if (in_style == styles.end()) {
            styles.push_back({style, width, text::layout_text(*fonts, value, style, width), 0});
            // push_back may have moved the vector, so the iterator is taken afresh.
            in_style = styles.end() - 1;
        } else if (in_style->layout.atlas_generation != fonts->generation()) {
            // The stored glyphs point at places in an older generation of the atlas, so the entry
            // is laid out again in place.
            in_style->layout = text::layout_text(*fonts, value, style, width);
        }
        CachedText& cached = *in_style;
        cached.frame = state.frame;
        const auto* vis = world.get<text::VisibleChars>(e);
        const uint32_t shown = vis ? vis->count : UINT32_MAX;
        const auto& pages = fonts->pages();
        // Must follow the layout above, which can add pages. A new texture takes the page's full
        // pixels at once; later glyphs arrive through the dirty rectangles.
        while (state.pages.size() < pages.size()) {
            const text::AtlasPage& p = pages[state.pages.size()];
            state.pages.push_back(
                gpu.create_image_from_pixels({p.size, p.size}, gpu::Format::Rgba8Unorm, gpu::SamplerDesc{}, p.rgba));
        }
        // A shadow is the node's for every glyph; a span's own colour only
        // replaces the text colour.
        auto glyphs = [&](float ox, float oy, Color color, bool spans_coloured) {
            for (const text::PositionedGlyph& g : cached.layout.glyphs) {
                // Hidden characters are dropped after layout, so the visible ones keep their
                // places as the count changes.
                if (g.char_index >= shown || g.page >= pages.size()) continue;
                // The last run starting at or before the character wins. With runs at 0 and 5,
                // character 7 takes the second run's colour, or the text's own if that run has
                // none.
                Color c = color;
                if (spans_coloured)
                    for (const detail::SpanRun& r : runs)
                        if (g.char_index >= r.first_char) c = r.color.value_or(color);
                const float ps = float(pages[g.page].size);
                const float x0 = cx + ox + g.x, y0 = cy + oy + g.y;
                emit.quad({x0, y0, x0 + g.width, y0 + g.height, g.atlas_x / ps, g.atlas_y / ps,
                           (g.atlas_x + g.width) / ps, (g.atlas_y + g.height) / ps},
                          state.pages[g.page], c);
            }
        };
        // Eight shifted copies surround the text; the unshifted one is left to the final pass.
        // Call order is layering: outline, shadow, then the text on top.
        if (outline)
            for (const float dy : {-ring, 0.0f, ring})
                for (const float dx : {-ring, 0.0f, ring})
                    if (dx != 0 || dy != 0) glyphs(dx, dy, outline->color, false);
        if (shadow)
            glyphs(std::round(shadow->offset[0] * s), std::round(shadow->offset[1] * s), shadow->color, false);
        const auto* colour = world.get<text::TextColor>(e);
        glyphs(0, 0, colour ? colour->color : Color{1, 1, 1, 1}, true);
    }

    if (fonts) {
        const auto& pages = fonts->pages();
        // Uploads what this frame's layouts changed. The rectangles may be cleared afterwards even
        // for a page without a texture yet, because creating one copies the whole page.
        for (size_t i = 0; i < pages.size() && i < state.pages.size(); ++i)
            for (const text::AtlasRect& r : pages[i].dirty_rects)
                gpu.write_image_rect(state.pages[i], {r.x, r.y, r.width, r.height}, pages[i].rgba);
        fonts->clear_dirty();
    }
    // Comes last, when the texts drawn in this run carry the frame number passed here.
    detail::forget_unused_texts(state.texts, state.frame);
}

}  // namespace kestrova::engine::ui
