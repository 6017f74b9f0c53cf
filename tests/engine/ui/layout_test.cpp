#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/layout.hpp"
#include "style_parse.hpp"
#include "support/test_paths.hpp"

namespace kestrova::engine::ui {
namespace {

struct FixtureNode {
    int parent = -1;
    float box[4] = {0, 0, 0, 0};  // x, y, width, height from the fixture's top-left
    std::string style;
};
struct Fixture {
    std::string file;
    std::string name;
    std::vector<FixtureNode> nodes;
};

std::vector<Fixture> load_fixtures() {
    std::vector<Fixture> out;
    std::vector<std::filesystem::path> files;
    // The boxes recorded by tools/ui_fixtures/record.py.
    const auto dir = std::filesystem::path(kestrova::testing::tests_dir()) / "engine/ui/fixtures";
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".boxes") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            if (line.rfind("fixture ", 0) == 0) {
                out.push_back({path.filename().string(), line.substr(8), {}});
                continue;
            }
            const size_t bar = line.find('|');
            std::istringstream head(line.substr(0, bar));
            std::string word;
            FixtureNode n;
            head >> word >> n.parent >> n.box[0] >> n.box[1] >> n.box[2] >> n.box[3];
            n.style = bar == std::string::npos ? "" : line.substr(bar + 1);
            out.back().nodes.push_back(n);
        }
    }
    return out;
}

// Absolute position of every node, from the parent-relative boxes.
std::vector<std::array<float, 4>> absolute_boxes(const LayoutTree& tree, const std::vector<int>& parents) {
    std::vector<std::array<float, 4>> out(tree.boxes.size());
    for (size_t i = 0; i < tree.boxes.size(); ++i) {
        const LayoutBox& b = tree.boxes[i];
        float x = b.x, y = b.y;
        if (parents[i] >= 0) {
            x += out[size_t(parents[i])][0];
            y += out[size_t(parents[i])][1];
        }
        out[i] = {x, y, b.width, b.height};
    }
    return out;
}

TEST(UiLayout, MatchesTheBrowserFixtures) {
    const auto fixtures = load_fixtures();
    ASSERT_GE(fixtures.size(), 40u);
    for (const Fixture& f : fixtures) {
        LayoutTree tree;
        std::vector<int> parents;
        for (const FixtureNode& fn : f.nodes) {
            Node style;
            std::string unknown;
            ASSERT_TRUE(testing::parse_style(fn.style, style, unknown)) << f.name << ": " << unknown;
            if (fn.parent < 0) {
                // The fixture's own placement in the page.
                style.position_type = PositionType::Absolute;
                style.left = px(0);
                style.top = px(0);
            }
            const uint32_t id = tree.add(style);
            if (fn.parent >= 0) tree.add_child(uint32_t(fn.parent), id);
            parents.push_back(fn.parent);
        }
        compute_layout(tree, 0, {1000, 1000}, nullptr);
        const auto got = absolute_boxes(tree, parents);
        for (size_t i = 0; i < f.nodes.size(); ++i) {
            // display: none boxes are empty in the browser and not laid out here.
            if (!tree.boxes[i].displayed) {
                EXPECT_EQ(f.nodes[i].box[2], 0.0f) << f.file << " " << f.name << " node " << i;
                continue;
            }
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(got[i][size_t(k)], f.nodes[i].box[k], 1.0f)
                    << f.file << " " << f.name << " node " << i << " (" << f.nodes[i].style << ") field " << "xywh"[k];
        }
    }
}

// A leaf that holds words of fixed widths and wraps them like text.
class Words : public Measure {
public:
    std::vector<float> words;  // widths
    float line_height = 10;
    float space = 4;
    Size measure(uint32_t, std::optional<float> known_width, std::optional<float>, AvailableSpace width,
                 AvailableSpace) override {
        float limit = known_width ? *known_width
                      : width.kind == AvailableSpace::Kind::Definite ? width.value
                      : width.kind == AvailableSpace::Kind::MinContent ? 0.0f
                                                                       : 1e9f;
        float line = 0, widest = 0;
        int lines = 1;
        for (size_t i = 0; i < words.size(); ++i) {
            const float add = (line > 0 ? space : 0) + words[i];
            if (line > 0 && line + add > limit) {
                widest = std::max(widest, line);
                line = words[i];
                ++lines;
            } else {
                line += add;
            }
        }
        widest = std::max(widest, line);
        return {known_width ? *known_width : widest, float(lines) * line_height};
    }
};

TEST(UiLayout, MeasuredLeavesWrapAndKeepTheirLongestWord) {
    Words text;
    text.words = {30, 50, 20, 40};  // one line: 30+4+50+4+20+4+40 = 152
    struct Case {
        const char* what;
        float container_width;
        Val leaf_width;
        float width, height;
    };
    const Case cases[] = {
        {"fits on one line", 300, auto_val, 152, 10},
        {"shrinks and wraps", 100, auto_val, 100, 20},   // 30 50 | 20 40
        {"never below the longest word", 40, auto_val, 50, 40},
        {"a fixed width wraps inside it", 300, px(60), 60, 40},  // 30 | 50 | 20 | 40
    };
    for (const Case& c : cases) {
        LayoutTree tree;
        Node root;
        root.width = px(c.container_width);
        root.height = px(200);
        root.align_items = AlignItems::Start;
        const uint32_t r = tree.add(root);
        Node leaf;
        leaf.width = c.leaf_width;
        const uint32_t l = tree.add(leaf, true);
        tree.add_child(r, l);
        compute_layout(tree, r, {500, 500}, &text);
        EXPECT_NEAR(tree.boxes[l].width, c.width, 0.01f) << c.what;
        EXPECT_NEAR(tree.boxes[l].height, c.height, 0.01f) << c.what;
    }
}

// The same words inside boxes sized by their content: each box is asked for
// its size at several kinds of room (as much as it wants, as little as it can,
// a width) and percentages of its parent's width change with that parent's
// size, so an answer kept for one ask must not stand for another.
TEST(UiLayout, BoxesAroundTextsAreSizedForEachRoomTheyAreAskedIn) {
    Words text;
    text.words = {30, 50, 20, 40};
    struct Case {
        const char* what;
        float container_width;
        Val inner_padding;  // the inner box's, on its left
        float outer_width, inner_width, leaf_width, leaf_height;
    };
    const Case cases[] = {
        {"fits on one line", 300, px(0), 152, 152, 152, 10},
        {"shrinks and wraps", 100, px(0), 100, 100, 100, 20},
        {"never below the longest word", 40, px(0), 50, 50, 50, 40},
        // Sized from content the padding's base is not known yet and counts
        // nothing, as on the web; placed, it is a tenth of the outer box.
        {"a percent padding, with room", 300, percent(10), 152, 152, 136.8f, 20},
        {"a percent padding, shrunk", 100, percent(10), 100, 100, 90, 20},
        {"a percent padding, at the longest word", 40, percent(10), 50, 50, 50, 40},
    };
    for (const Case& c : cases) {
        LayoutTree tree;
        Node root;
        root.width = px(c.container_width);
        root.height = px(200);
        root.align_items = AlignItems::Start;
        const uint32_t r = tree.add(root);
        Node outer;
        outer.flex_direction = FlexDirection::Column;
        outer.align_items = AlignItems::Start;
        const uint32_t o = tree.add(outer);
        tree.add_child(r, o);
        Node inner;
        inner.padding.left = c.inner_padding;
        const uint32_t i = tree.add(inner);
        tree.add_child(o, i);
        const uint32_t l = tree.add(Node{}, true);
        tree.add_child(i, l);
        compute_layout(tree, r, {500, 500}, &text);
        EXPECT_NEAR(tree.boxes[o].width, c.outer_width, 0.01f) << c.what;
        EXPECT_NEAR(tree.boxes[i].width, c.inner_width, 0.01f) << c.what;
        EXPECT_NEAR(tree.boxes[l].width, c.leaf_width, 0.01f) << c.what;
        EXPECT_NEAR(tree.boxes[l].height, c.leaf_height, 0.01f) << c.what;
    }
    // A box of a fixed width asked twice in the same room, before and after
    // its parent's width is known: its padding of a tenth of that width
    // leaves its words 90 of its 100 and wraps them.
    text.words = {40, 50};  // 94 on one line
    LayoutTree tree;
    Node root;
    root.width = px(300);
    root.height = px(200);
    root.align_items = AlignItems::Start;
    const uint32_t r = tree.add(root);
    const uint32_t o = tree.add(Node{});
    tree.add_child(r, o);
    Node inner;
    inner.width = px(100);
    inner.padding.left = percent(10);
    const uint32_t i = tree.add(inner);
    tree.add_child(o, i);
    const uint32_t l = tree.add(Node{}, true);
    tree.add_child(i, l);
    compute_layout(tree, r, {500, 500}, &text);
    EXPECT_EQ(tree.boxes[o].width, 100);
    EXPECT_NEAR(tree.boxes[l].width, 90, 0.01f);
    EXPECT_EQ(tree.boxes[l].height, 20);
    EXPECT_EQ(tree.boxes[i].height, 20);
    EXPECT_EQ(tree.boxes[o].height, 20);
}

// Layouts whose numbers are fixed by the menu pages: the list-and-detail page
// at 480 x 270 and the touch controls' screen-wide root.
TEST(UiLayout, MenuPageGeometry) {
    // Content column: floor(min(480 - 12, 560)) = 468 centred; header 31 high;
    // bottom at 270 - 32; a list column of round(0.42 x 468) = 197 with a
    // 4-pixel gutter before the detail panel; the detail's inner box is inset
    // by 5 at the sides and bottom and 16 at the top.
    LayoutTree tree;
    Node root;
    root.width = percent(100);
    root.height = percent(100);
    root.justify_content = JustifyContent::Center;
    root.padding.top = px(31);
    root.padding.bottom = px(32);
    const uint32_t r = tree.add(root);
    Node content;
    content.width = px(468);
    content.column_gap = px(4);
    const uint32_t c = tree.add(content);
    Node side;
    side.width = px(197);
    side.flex_direction = FlexDirection::Column;
    side.row_gap = px(4);
    const uint32_t s = tree.add(side);
    Node header;
    header.height = px(75 - 31);
    const uint32_t h = tree.add(header);
    Node list;
    list.flex_grow = 1;
    const uint32_t l = tree.add(list);
    Node detail;
    detail.flex_grow = 1;
    detail.padding = {px(5), px(5), px(16), px(5)};
    const uint32_t d = tree.add(detail);
    Node inner;
    inner.flex_grow = 1;
    const uint32_t i = tree.add(inner);
    tree.add_child(r, c);
    tree.add_child(c, s);
    tree.add_child(s, h);
    tree.add_child(s, l);
    tree.add_child(c, d);
    tree.add_child(d, i);
    compute_layout(tree, r, {480, 270}, nullptr);
    const auto abs = absolute_boxes(tree, {-1, 0, 1, 2, 2, 1, 5});
    auto edges = [&](uint32_t n) {
        return std::array<float, 4>{abs[n][0], abs[n][1], abs[n][0] + abs[n][2], abs[n][1] + abs[n][3]};
    };
    using E = std::array<float, 4>;
    EXPECT_EQ(edges(h), (E{6, 31, 203, 75}));
    EXPECT_EQ(edges(l), (E{6, 79, 203, 238}));
    EXPECT_EQ(edges(d), (E{207, 31, 474, 238}));
    EXPECT_EQ(edges(i), (E{212, 47, 469, 233}));

    // The touch controls: a root absolutely placed over the whole screen and
    // a control at left = cx - r, top = cy - r, 2r square (stick base of
    // radius 64 centred at (80, 190)).
    LayoutTree touch;
    Node full;
    full.position_type = PositionType::Absolute;
    full.width = percent(100);
    full.height = percent(100);
    const uint32_t tr = touch.add(full);
    Node control;
    control.position_type = PositionType::Absolute;
    control.left = px(80 - 64);
    control.top = px(190 - 64);
    control.width = control.height = px(128);
    const uint32_t tc = touch.add(control);
    touch.add_child(tr, tc);
    compute_layout(touch, tr, {480, 270}, nullptr);
    EXPECT_EQ(touch.boxes[tr].width, 480);
    EXPECT_EQ(touch.boxes[tr].height, 270);
    EXPECT_EQ(touch.boxes[tc].x, 16);
    EXPECT_EQ(touch.boxes[tc].y, 126);
    EXPECT_EQ(touch.boxes[tc].width, 128);
}

TEST(UiLayout, DeepTreesLayOutAtEveryLevel) {
    // Each level measures its children while its own items are still in use.
    LayoutTree tree;
    Node wrapper;
    wrapper.padding = UiRect::all(px(1));
    uint32_t parent = tree.add(wrapper);
    const uint32_t root = parent;
    for (int k = 1; k < 40; ++k) {
        const uint32_t n = tree.add(wrapper);
        tree.add_child(parent, n);
        parent = n;
    }
    Node leaf;
    leaf.width = leaf.height = px(10);
    const uint32_t l = tree.add(leaf);
    tree.add_child(parent, l);
    compute_layout(tree, root, {1000, 1000}, nullptr);
    EXPECT_EQ(tree.boxes[root].width, 90);
    EXPECT_EQ(tree.boxes[root].height, 90);
    std::vector<int> parents(tree.nodes.size());
    for (size_t i = 0; i < parents.size(); ++i) parents[i] = int(i) - 1;
    const auto abs = absolute_boxes(tree, parents);
    EXPECT_EQ(abs[l][0], 40);
    EXPECT_EQ(abs[l][1], 40);
    EXPECT_EQ(abs[l][2], 10);
}

TEST(UiLayout, ContentSizeCoversChildrenForScrolling) {
    LayoutTree tree;
    Node list;
    list.width = px(100);
    list.height = px(50);
    list.flex_direction = FlexDirection::Column;
    list.padding = UiRect::all(px(3));
    list.row_gap = px(2);
    list.overflow = Overflow::scroll_y();
    const uint32_t r = tree.add(list);
    for (int k = 0; k < 5; ++k) {
        Node row;
        row.height = px(20);
        row.flex_shrink = 0;
        tree.add_child(r, tree.add(row));
    }
    compute_layout(tree, r, {500, 500}, nullptr);
    // 3 + 5 x 20 + 4 x 2 + 3
    EXPECT_EQ(tree.boxes[r].content_height, 114);
    EXPECT_EQ(tree.boxes[r].content_width, 100);
    EXPECT_EQ(tree.boxes[5].y, 3 + 4 * 22);
}

TEST(UiLayout, PixelSnappingRoundsEachEdge) {
    struct Case {
        float x, y, w, h, scale;
        PixelRect expect;
    };
    const Case cases[] = {
        {10.4f, 3.5f, 20.2f, 7.0f, 1, {10, 4, 31, 11}},        // 30.6 -> 31; halves go up
        {-2.5f, -0.5f, 5.0f, 1.0f, 1, {-2, 0, 3, 1}},          // halves up below zero too
        {0.3f, 0.3f, 0.3f, 0.3f, 1, {0, 0, 1, 1}},             // a sliver can reach a whole pixel
        {0.1f, 0.1f, 0.3f, 0.3f, 1, {0, 0, 0, 0}},             // or vanish
        {10.25f, 0, 33.3f, 10, 2, {21, 0, 87, 20}},            // in physical pixels at scale 2
        {1.0f / 3, 0, 1.0f / 3, 1, 3, {1, 0, 2, 3}},
    };
    for (const Case& c : cases) {
        const PixelRect got = snap_to_pixels(c.x, c.y, c.w, c.h, c.scale);
        EXPECT_EQ(got, c.expect) << c.x << " " << c.w << " @" << c.scale;
    }
    // Neighbours that touch keep touching: the right edge of one is the left
    // edge of the next.
    const PixelRect a = snap_to_pixels(0, 0, 33.33f, 1, 1.5f);
    const PixelRect b = snap_to_pixels(33.33f, 0, 33.33f, 1, 1.5f);
    EXPECT_EQ(a.right, b.left);
}

TEST(Layout, ATextMeasuredToFitStillFitsItsSnappedBox) {
    // A text leaf is measured in whole physical pixels and laid out in UI
    // pixels; wherever the box lands, the width it is wrapped to when drawn
    // holds the measured width, or a centred word would break in two.
    const float scales[] = {1.0f, 1.125f, 1.25f, 1.5f, 0.75f, 0.5625f, 2.0f / 3.0f, 810.0f / 720.0f};
    const float measured_px[] = {53, 101, 7, 240, 47, 333};
    for (const float scale : scales)
        for (const float px_width : measured_px)
            for (int step = 0; step < 512; ++step) {
                const float x = 7.0f + float(step) * 0.37f + 1.0f / 3.0f;
                const PixelRect r = snap_to_pixels(x, 0, px_width / scale, 10, scale);
                EXPECT_GE(text_wrap_width(r.right - r.left), px_width) << x << " @" << scale;
            }
}

}  // namespace
}  // namespace kestrova::engine::ui
