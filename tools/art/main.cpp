// The art generator: draws every atlas page, the cave texture, the lobby
// backgrounds and the icon sets' default picture as PNG files, and writes the sprite table and the pages' cell
// lists as a C++ source. The build runs it whenever its sources change.
//
//   kestrova_art OUT_DIR            pages, backgrounds, sprite_table.cpp and, in
//                                   pad/, the cells a phone's pad page shows
//   kestrova_art OUT_DIR --contact  also contact sheets with the ids written on

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.hpp"
#include "client/assets/page_defs.hpp"
#include "draw.hpp"
#include "trim.hpp"

namespace fs = std::filesystem;
using namespace kestrova;

namespace {

// Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
// Rows are stored unfiltered: flat art compresses better that way, and the
// program's start-up decodes a third faster without undoing a filter.
bool write_png(cairo_surface_t* surface, const fs::path& path) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const fs::path tmp = path.string() + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 6);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        unsigned char* o = row.data();
        for (int x = 0; x < w; ++x) {
            const uint32_t p = src[x];
            const uint32_t a = alpha ? p >> 24 : 255;
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            *o++ = (unsigned char)r;
            *o++ = (unsigned char)g;
            *o++ = (unsigned char)b;
            if (alpha) *o++ = (unsigned char)a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(f) != 0) return false;
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

// Writes the file only when its content changed, so the sources that
// include it are not rebuilt for nothing.
bool write_if_changed(const fs::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == text) return true;
    }
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << text;
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

std::string table_source(const art::Table& table) {
    std::string s;
    s.reserve(400000);
    s += "// Written by the art generator (tools/art). Do not edit.\n";
    s += "#include \"client/assets/page_rects.hpp\"\n#include \"client/assets/page_defs.hpp\"\n#include \"client/assets/page_pieces.hpp\"\n#include \"client/assets/page_texels.hpp\"\n#include \"client/sprites/sprite_table.hpp\"\n\n";
    s += "namespace kestrova::client::sprites {\nconst std::array<SpriteEntry, SPRITE_COUNT> SPRITE_TABLE = {{\n";
    for (size_t i = 0; i < table.entries.size(); ++i) {
        s += "{" + std::to_string(table.entries[i].first) + "," + std::to_string(table.entries[i].second) + "},";
        if (i % 16 == 15) s += "\n";
    }
    s += "}};\n}  // namespace kestrova::client::sprites\n\n";
    s += "namespace kestrova::client::assets {\nnamespace {\nconst PageRect kRects[] = {\n";
    std::string offsets = "const size_t kOffsets[] = {0";
    size_t total = 0;
    for (const art::Page& page : table.pages) {
        for (const art::Cell& c : page.cells) {
            s += "{" + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.kw) + "," +
                 std::to_string(c.kh) + "},";
        }
        s += "\n";
        total += page.cells.size();
        offsets += "," + std::to_string(total);
    }
    // Each page's pieces by their first cell: a new piece wherever the cells'
    // load group changes; and for each piece, the pieces of its load set.
    std::string pieces = "const uint16_t kPieces[] = {";
    std::string piece_sets = "const uint32_t kPieceSets[] = {";
    std::string piece_offsets = "const size_t kPieceOffsets[] = {0";
    std::string home_pieces = "const uint32_t kHomePieces[] = {";
    size_t piece_total = 0;
    for (size_t p = 0; p < table.pages.size(); ++p) {
        const art::Page& page = table.pages[p];
        std::vector<uint32_t> sets;
        uint32_t home = 0;
        for (size_t i = 0; i < page.cells.size(); ++i) {
            if (i == 0 || art::load_group(page.cells[i], p) != art::load_group(page.cells[i - 1], p)) {
                pieces += std::to_string(i) + ",";
                sets.push_back(art::load_set(page.cells[i]));
            }
            if (art::home_piece(page.cells[i], p) && sets.size() <= 32) home |= uint32_t(1) << (sets.size() - 1);
        }
        home_pieces += std::to_string(home) + "u,";
        if (sets.empty()) {
            pieces += "0,";
            sets.push_back(0);
        }
        if (sets.size() > 32) return {};
        for (size_t k = 0; k < sets.size(); ++k) {
            uint32_t mask = uint32_t(1) << k;
            for (size_t j = 0; j < sets.size(); ++j)
                if (sets[k] != 0 && sets[j] == sets[k]) mask |= uint32_t(1) << j;
            piece_sets += std::to_string(mask) + "u,";
        }
        piece_total += sets.size();
        piece_offsets += "," + std::to_string(piece_total);
    }
    std::string texels = "const PageTexels kTexels[] = {";
    for (const art::Page& page : table.pages)
        texels += "{" + std::to_string(page.width) + "," + std::to_string(page.height) + "},";
    s += "};\n" + offsets + "};\n" + texels + "};\n" + pieces + "};\n" + piece_sets + "};\n" + piece_offsets +
         "};\n" + home_pieces + "};\n}  // namespace\n\n";
    s += "std::span<const PageRect> page_rects(size_t page) {\n"
         "    if (page >= PAGE_COUNT) return {};\n"
         "    return {kRects + kOffsets[page], kOffsets[page + 1] - kOffsets[page]};\n}\n";
    s += "PageTexels page_texels(size_t page) { return page < PAGE_COUNT ? kTexels[page] : PageTexels{}; }\n";
    s += "std::span<const uint16_t> page_pieces(size_t page) {\n"
         "    if (page >= PAGE_COUNT) return {};\n"
         "    return {kPieces + kPieceOffsets[page], kPieceOffsets[page + 1] - kPieceOffsets[page]};\n}\n";
    s += "uint32_t piece_set(size_t page, uint32_t piece) {\n"
         "    if (page >= PAGE_COUNT || piece >= kPieceOffsets[page + 1] - kPieceOffsets[page]) return 0;\n"
         "    return kPieceSets[kPieceOffsets[page] + piece];\n}\n";
    s += "uint32_t home_pieces(size_t page) { return page < PAGE_COUNT ? kHomePieces[page] : 0; }\n";
    s += "}  // namespace kestrova::client::assets\n";
    return s;
}

cairo_surface_t* draw_page(const art::Page& page) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height);
    cairo_t* cr = cairo_create(surface);
    for (const art::Cell& c : page.cells) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rectangle(cr, 0, 0, c.w, c.h);
        cairo_clip(cr);
        art::draw_cell(cr, c);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return surface;
}

// The page at half size on a checkerboard, every cell outlined and labelled
// with the first id that names it.
void write_contact(cairo_surface_t* page_surface, const art::Page& page, size_t index, const fs::path& dir) {
    const auto& page_def = client::assets::PAGE_SPECS[index];
    const double s = 0.75;
    const int w = std::max(int(page.width * s), 320), h = int(page.height * s) + 24;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(out);
    for (int y = 0; y < h; y += 12)
        for (int x = 0; x < w; x += 12) {
            const double v = ((x / 12 + y / 12) & 1) ? 0.36 : 0.3;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x, y, 12, 12);
            cairo_fill(cr);
        }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, 6, 18);
    cairo_show_text(cr, (std::to_string(index) + " " + std::string(page_def.name)).c_str());
    cairo_save(cr);
    cairo_translate(cr, 0, 24);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, page_surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_font_size(cr, 9);
    for (const art::Cell& c : page.cells) {
        if (c.twin >= 0) continue;
        cairo_rectangle(cr, c.x * s + 0.5, 24 + c.y * s + 0.5, c.kw * s - 1, c.kh * s - 1);
        cairo_set_source_rgba(cr, 1, 0.9, 0.2, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        const std::string label = std::to_string(c.id);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
        cairo_rectangle(cr, c.x * s, 24 + c.y * s, 6.0 * double(label.size()) + 2, 10);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 0.6);
        cairo_move_to(cr, c.x * s + 1, 24 + c.y * s + 8.5);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    char name[64];
    std::snprintf(name, sizeof name, "contact_%02zu_%s.png", index, std::string(page_def.name).c_str());
    write_png(out, dir / name);
    cairo_surface_destroy(out);
}

bool write_backdrop(const fs::path& path, int w, int h, void (*draw)(cairo_t*, int, int)) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    draw(cr, w, h);
    cairo_destroy(cr);
    const bool ok = write_png(surface, path);
    cairo_surface_destroy(surface);
    return ok;
}

// The touch controls' cells and the emote icons, each its own picture: the
// phone's pad page, which the relay serves, draws the game's own controls.
struct PadCell {
    uint32_t id;
    const char* name;
};
constexpr PadCell kPadCells[] = {{2488, "stick"},    {2489, "knob"},          {2490, "bomb"},
                                 {2491, "bomb_held"}, {2492, "detonate"},     {2493, "detonate_held"},
                                 {2494, "pause"},     {2495, "extra"},        {2496, "extra_held"}};
constexpr uint32_t kEmoteIcons = 9785;
constexpr int kEmoteIconCount = 14;

bool write_cell(const art::Table& table, uint32_t id, const fs::path& path) {
    if (id >= table.entries.size()) return false;
    const auto [page, index] = table.entries[id];
    const art::Cell& c = table.pages[page].cells[index];
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.w, c.h);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    cairo_clip(cr);
    art::draw_cell(cr, c);
    cairo_destroy(cr);
    const bool ok = write_png(surface, path);
    cairo_surface_destroy(surface);
    return ok;
}

bool write_pad_cells(const art::Table& table, const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return false;
    bool ok = true;
    for (const PadCell& p : kPadCells) ok = write_cell(table, p.id, dir / (std::string(p.name) + ".png")) && ok;
    for (int i = 0; i < kEmoteIconCount; ++i)
        ok = write_cell(table, kEmoteIcons + uint32_t(i), dir / ("emote_" + std::to_string(i) + ".png")) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: kestrova_art OUT_DIR [--contact]\n";
    // An option where the folder belongs (--help) would otherwise become a
    // folder of pages in the current directory.
    const bool asked_help = argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
    if (argc < 2 || argc > 3 || argv[1][0] == '-' || (argc == 3 && std::string(argv[2]) != "--contact")) {
        std::fputs(usage, asked_help ? stdout : stderr);
        return asked_help ? 0 : 2;
    }
    const fs::path out = argv[1];
    const bool contact = argc == 3;
    std::error_code ec;
    fs::create_directories(contact ? out / "contact" : out, ec);
    if (ec) {
        std::fprintf(stderr, "art: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }

    art::Table table = art::build_table();

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (size_t i; (i = next++) < client::assets::PAGE_COUNT;) {
            art::Page& page = table.pages[i];
            cairo_surface_t* surface = nullptr;
            if (art::trims_page(i)) {
                const art::DrawnBoxes boxes = art::trim_page(page, i);
                art::pack_page(page, i);
                surface = art::compose_page(page, boxes);
            } else {
                art::pack_page(page, i);
                surface = draw_page(page);
                if (art::shares_page(i)) {
                    cairo_surface_t* drawn = surface;
                    surface = art::share_cells(page, i, drawn);
                    cairo_surface_destroy(drawn);
                }
            }
            char name[32];
            std::snprintf(name, sizeof name, "page_%02zu.png", i);
            if (!write_png(surface, out / name)) failed = true;
            if (contact) write_contact(surface, page, i, out / "contact");
            cairo_surface_destroy(surface);
        }
    };
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();

    if (!write_backdrop(out / "cave.png", 1024, 1024, art::draw_cave)) failed = true;
    if (!write_backdrop(out / "lobby.png", 1280, 720, art::draw_lobby)) failed = true;
    if (!write_backdrop(out / "lobby_mobile.png", 720, 1280, art::draw_lobby)) failed = true;
    if (!write_backdrop(out / "default_icon.png", 64, 64, art::draw_default_icon)) failed = true;
    if (!write_pad_cells(table, out / "pad")) failed = true;
    const std::string source = table_source(table);
    if (source.empty()) {
        std::fprintf(stderr, "art: a page holds more than 32 pieces that load apart\n");
        return 1;
    }
    if (!write_if_changed(out / "sprite_table.cpp", source)) failed = true;
    if (failed) {
        std::fprintf(stderr, "art: cannot write into %s\n", out.c_str());
        return 1;
    }
    std::printf("art: %zu pages, %u runs\n", table.pages.size(), table.runs);
    return 0;
}
