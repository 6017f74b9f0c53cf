#include "client/assets/assets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>

#include "base/check.hpp"
#include "base/log.hpp"
#include "client/assets/default_picture.hpp"
#include "client/assets/early_pages.hpp"
#include "client/assets/page_pieces.hpp"
#include "client/assets/page_stream.hpp"
#include "client/assets/page_texels.hpp"
#include "client/assets/set_icons.hpp"
#include "client/assets/icon_shapes.hpp"
#include "engine/ui/ui.hpp"
#include "engine/render/render.hpp"
#include "engine/os/clock.hpp"
#include "client/texts.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::assets {
namespace {

namespace render = engine::render;
namespace text = engine::text;

[[noreturn]] void stop(const std::string& message) {
    KESTROVA_CHECK(false, message.c_str());
    std::abort();
}

struct AtlasPagesStore {
    std::shared_mutex mutex;
    std::vector<AtlasPage> pages;
    // One bit a piece of each page: a picture of it was asked for, so it
    // must be loaded.
    std::array<std::atomic<uint32_t>, PAGE_COUNT> asked{};
    // Pieces to ask for once the program is on show (ask_ahead_for_cell).
    std::array<std::atomic<uint32_t>, PAGE_COUNT> ahead{};
};
AtlasPagesStore& atlas_pages_store() {
    static AtlasPagesStore store;
    return store;
}

struct UiFontStore {
    std::shared_mutex mutex;
    std::optional<text::FontId> font;
};
UiFontStore& ui_font_store() {
    static UiFontStore store;
    return store;
}

uint32_t asked_pieces(size_t page) { return atlas_pages_store().asked[page].load(std::memory_order_acquire); }

// The pieces decoded at start-up: the menus' interface and the menu hero
// (cut to the race drawn once asked for) whole, and of the world's pages the
// pictures Home draws; a match's pages come when a match is on its way.
uint32_t start_pieces(size_t page) {
    if (page >= PAGE_COUNT) return 0;
    const std::string_view sheet = PAGE_SPECS[page].sheet;
    if (sheet == "ui_hd" || sheet == "lobby_heroes") return all_pieces(page);
    return home_pieces(page);
}

// A world page keeps only the pictures Home draws until anything else of it
// is asked for; then it loads whole, in one go, as a match draws most of it.
uint32_t pieces_to_load(size_t page, uint32_t pieces) {
    const uint32_t home = home_pieces(page);
    return home != 0 && (pieces & ~home) != 0 ? all_pieces(page) : pieces;
}

void ask_for_pieces(size_t page, uint32_t pieces) {
    pieces = pieces_to_load(page, pieces);
    auto& asked = atlas_pages_store().asked[page];
    if ((asked.load(std::memory_order_relaxed) & pieces) != pieces) asked.fetch_or(pieces, std::memory_order_release);
}

render::GpuStores renderer(const engine::World& world) {
    // Images go straight into the renderer's store; nothing here is drawn.
    render::GpuStores stores = render::gpu_stores(world);
    KESTROVA_CHECK(static_cast<bool>(stores), "the renderer is gone");
    return stores;
}

render::ImageId add_image(const engine::World& world, render::Pixels&& pixels,
                          render::Sampling sampling = render::Sampling::Smooth) {
    return renderer(world).create_image({{pixels.width, pixels.height}, render::Format::Rgba8Srgb, sampling},
                                        std::move(pixels.rgba));
}

// A page's pixels as they go to the renderer: the whole page, or the pieces
// asked for packed tightly with where each cell now lies.
struct DecodedPage {
    uint32_t pieces = 0;
    render::Pixels pixels;
    std::vector<render::Rect> cells;  // empty for the whole page
};

// Decodes the pages asked for on a few threads, in the order asked, while
// the main thread goes on; each page's pixels go to the renderer once ready
// and are freed there. A page nobody asked for is never decoded; a page
// whose pieces were asked for a few at a time is decoded again for each
// new piece, as a page's pieces are few and asked for together.
class PageDecoder {
  public:
    PageDecoder() {
        for (size_t i = 0; i < PAGE_COUNT; ++i) {
            bytes_[i] = embedded_page_bytes(PAGE_SPECS[i].name);
            if (bytes_[i].empty())
                stop(fmt::format("folha multi-atlas desconhecida: {}", PAGE_SPECS[i].name));
        }
        const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        for (unsigned t = 0; t < n; ++t) threads_.emplace_back([this] { work(); });
    }
    ~PageDecoder() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        work_cv_.notify_all();
        for (auto& t : threads_) t.join();
    }
    PageDecoder(const PageDecoder&) = delete;
    PageDecoder& operator=(const PageDecoder&) = delete;

    // Starts decoding the page's pieces unless they were asked for before.
    void request(size_t page, uint32_t pieces) {
        {
            std::lock_guard lock(mutex_);
            if ((requested_[page] & pieces) == pieces) return;
            requested_[page] |= pieces;
            queue_.push_back({page, requested_[page]});
        }
        work_cv_.notify_one();
    }

    // The page's newest decoding once done; with `wait`, waits for one that
    // holds `pieces` (asking for them first).
    std::optional<Result<DecodedPage, std::string>> take(size_t page, uint32_t pieces, bool wait) {
        if (wait) request(page, pieces);
        std::unique_lock lock(mutex_);
        if (wait)
            ready_cv_.wait(lock, [&] {
                const auto& r = results_[page];
                return r.has_value() && (!*r || ((*r)->pieces & pieces) == pieces);
            });
        if (!results_[page]) return std::nullopt;
        std::optional<Result<DecodedPage, std::string>> r = std::move(results_[page]);
        results_[page].reset();
        // What was taken may hold more than the renderer keeps of it (the
        // start-up's whole page), so only decodings still to come count as
        // asked for.
        requested_[page] = running_[page];
        for (const Job& job : queue_)
            if (job.page == page) requested_[page] |= job.pieces;
        return r;
    }

    // Frees a page's texels on a decoding thread: giving back a page's
    // worth of memory takes the main thread milliseconds.
    void discard(std::vector<uint8_t>&& texels) {
        {
            std::lock_guard lock(mutex_);
            discarded_.push_back(std::move(texels));
        }
        work_cv_.notify_one();
    }

    // Whether a decoding of the page waits to be taken; with `wait`, waits
    // for one (asking for `pieces` first).
    bool ready(size_t page, uint32_t pieces, bool wait) {
        if (wait) request(page, pieces);
        std::unique_lock lock(mutex_);
        if (wait) ready_cv_.wait(lock, [&] { return results_[page].has_value(); });
        return results_[page].has_value();
    }

    // Whether a decoding of the page is queued or under way.
    bool busy(size_t page) {
        std::lock_guard lock(mutex_);
        return requested_[page] != 0;
    }

    // The pieces of the page's decoding waiting to be taken; 0 for none.
    uint32_t waiting_pieces(size_t page) {
        std::lock_guard lock(mutex_);
        const auto& r = results_[page];
        return r && *r ? (*r)->pieces : 0;
    }

  private:
    // A page loaded in pieces keeps them as its rows decode: the page is
    // never held whole.
    Result<DecodedPage, std::string> decode(size_t page, uint32_t pieces) const {
        const PageTexels want = page_texels(page);
        const auto wrong_size = [&](render::Extent got) {
            return fmt::format("{} x {} pixels, expected {} x {}", got.width, got.height, want.width, want.height);
        };
        DecodedPage out;
        out.pieces = pieces;
        if (pieces == all_pieces(page)) {
            Result<render::Pixels, std::string> r = render::decode_png(bytes_[page]);
            if (!r) return Err{r.error()};
            if (r->width != want.width || r->height != want.height) return Err{wrong_size({r->width, r->height})};
            out.pixels = std::move(*r);
            return out;
        }
        PieceRows rows({want.width, want.height}, page_rects(page), page_pieces(page), pieces);
        if (auto r = render::decode_png_rows(bytes_[page], rows); !r) return Err{r.error()};
        if (rows.decoded_size() != render::Extent{want.width, want.height}) return Err{wrong_size(rows.decoded_size())};
        KeptPieces kept = rows.take();
        out.pixels = std::move(kept.pixels);
        out.cells = std::move(kept.cells);
        return out;
    }

    void work() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                work_cv_.wait(lock, [&] { return stopping_ || !queue_.empty() || !discarded_.empty(); });
                if (stopping_) return;
                if (!discarded_.empty()) {
                    std::vector<uint8_t> texels = std::move(discarded_.back());
                    discarded_.pop_back();
                    lock.unlock();
                    continue;  // freed here, off the main thread
                }
                job = queue_.front();
                queue_.pop_front();
                running_[job.page] |= job.pieces;
                ++running_jobs_[job.page];
            }
            Result<DecodedPage, std::string> r = decode(job.page, job.pieces);
            {
                std::lock_guard lock(mutex_);
                if (--running_jobs_[job.page] == 0) running_[job.page] = 0;
                // Two threads may decode one page for different pieces; the
                // one holding more is kept whichever ends first.
                auto& held = results_[job.page];
                if (!held || !*held || !r || ((*held)->pieces | job.pieces) != (*held)->pieces)
                    held.emplace(std::move(r));
            }
            ready_cv_.notify_all();
        }
    }

    struct Job {
        size_t page = 0;
        uint32_t pieces = 0;
    };
    std::array<std::span<const uint8_t>, PAGE_COUNT> bytes_{};
    std::array<std::optional<Result<DecodedPage, std::string>>, PAGE_COUNT> results_;
    std::array<uint32_t, PAGE_COUNT> requested_{};  // queued, being decoded or waiting to be taken
    std::array<uint32_t, PAGE_COUNT> running_{};    // being decoded
    std::array<uint32_t, PAGE_COUNT> running_jobs_{};
    std::deque<Job> queue_;
    std::vector<std::vector<uint8_t>> discarded_;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable work_cv_;
    std::condition_variable ready_cv_;
    std::vector<std::thread> threads_;
};

// Resource for the program's life: the decoder and which pages the
// renderer has.
struct PageStream {
    std::shared_ptr<PageDecoder> decoder;
    std::vector<render::ImageId> images;  // PAGE_SPECS order
    std::vector<render::AtlasLayoutId> layouts;
    std::array<uint32_t, PAGE_COUNT> placed{};  // the pieces the renderer has
    // A start page's decoding is in: placed, or, for a page loaded in
    // pieces that nothing drew yet, waiting in the decoder for the first.
    std::array<bool, PAGE_COUNT> start_in{};
    bool start_pages_in = false;  // every page loaded at start-up has reached the renderer
    bool first_picture = false;   // with a window: the first picture was let through
    // With a window, once shown: frames still to be shown only with every
    // piece asked for in (hold_picture_for_pages), and while one is held,
    // since when.
    int watched_frames = 0;
    std::optional<double> held_since;
    // With a window, once shown: a page on its way to the renderer a few
    // rows a frame, into a spare image while the page's own goes on
    // drawing the pieces it holds; the two trade places once the last
    // rows are in.
    struct Arriving {
        DecodedPage page;
        uint32_t next_row = 0;
        bool sized = false;  // the spare has the page's size, and was cleared
        bool whole = false;  // every row is handed over
    };
    std::array<std::optional<Arriving>, PAGE_COUNT> arriving;
    std::array<render::ImageId, PAGE_COUNT> spares{};  // made the first time a page arrives
    // Pages let go of on the way back to Home (let_go_of_pages_home_leaves):
    // the pieces each is to shrink to, and what it held, asked for again if
    // a frame still draws the page.
    std::array<std::optional<uint32_t>, PAGE_COUNT> shrink_to;
    // Of pages Home draws none of: until asked for again, whether a frame
    // draws them (a screen's pictures kept for its next opening).
    std::array<uint32_t, PAGE_COUNT> let_go{};
};

// Resource from start_page_decoding until load_game_assets takes over its
// decoder and the carried pictures that are not atlas pages (the cave
// texture and the two lobby backgrounds, a tenth of a second to decode).
struct EarlyPageDecoder {
    std::shared_ptr<PageDecoder> decoder;
    std::future<Result<render::Pixels, std::string>> cave, lobby;
};

std::future<Result<render::Pixels, std::string>> decode_apart(std::span<const uint8_t> bytes) {
    return std::async(std::launch::async, [bytes] { return render::decode_png(bytes); });
}

// The picture's pixels, decoded already when it was started early.
Result<render::Pixels, std::string> early_or_now(std::future<Result<render::Pixels, std::string>>& early,
                                                 std::span<const uint8_t> bytes) {
    if (early.valid()) return early.get();
    return render::decode_png(bytes);
}

// The most page texels a frame hands the renderer once the window shows
// the program: copying a whole page (up to 16 MiB) into the upload buffer
// would hold that frame up for many milliseconds.
constexpr size_t kPageBytesAFrame = size_t(2) << 20;

render::AtlasLayout page_layout(size_t page) {
    render::AtlasLayout layout;
    layout.size = {PAGE_SPECS[page].width, PAGE_SPECS[page].height};
    const auto rects = page_rects(page);
    layout.cells.reserve(rects.size());
    for (const PageRect& r : rects)
        layout.cells.push_back({{float(r.x), float(r.y)}, {float(r.x + r.w), float(r.y + r.h)}});
    return layout;
}

// The longest a window waits for its first picture: past it a slow machine
// shows what it has rather than nothing.
constexpr double kLongestFirstPictureWait = 5.0;

// With a window, nothing reaches it until the pages the last frame drew were
// in before this frame's UI was drawn (the UI reads a page's size as it
// draws, before the pages of the frame are placed) and the UI was laid out
// at the scale the window gives it (the scale is fitted in the frame the
// window's size is first read, and a layout of the frame before may still be
// on show): a player's first picture is complete.
void hold_first_picture(engine::World& world, PageStream& s, bool pages_were_in) {
    if (s.first_picture) return;
    const bool settled = pages_were_in && !world.resource_changed<engine::ui::UiScale>();
    const double now = engine::os::seconds_since_process_start();
    const bool show = settled || now > kLongestFirstPictureWait;
    world.resource_mut<render::RenderContext>().bypass_change_detection().hold_window = !show;
    if (!show) return;
    s.first_picture = true;
    if (settled)
        log::info("start-up: every atlas page the first screens draw ready {:.3f} s after the process started", now);
    else
        log::warn("start-up: the first picture is shown {:.3f} s after the process started, before its pages", now);
}

// A screen that opens on pictures not in yet (a match just begun) holds its
// first picture until they are: the window keeps the picture before, at most
// this long.
constexpr double kLongestHoldForPages = 5.0;
// The frames a screen's opening watches: what it draws may be built over
// its first few frames.
constexpr int kWatchedFrames = 3;

bool every_asked_piece_in(const PageStream& s) {
    for (size_t i = 0; i < PAGE_COUNT; ++i)
        if (s.arriving[i] || (s.placed[i] & asked_pieces(i)) != asked_pieces(i)) return false;
    return true;
}

// Once on show, a watched frame whose pictures were not all in before it was
// drawn (the UI reads a page's size as it draws) holds the window until a
// frame's are, or for kLongestHoldForPages.
void hold_for_pages(engine::World& world, PageStream& s, bool were_in) {
    if (!s.first_picture || (!s.held_since && s.watched_frames == 0)) return;
    const double now = engine::os::seconds_since_process_start();
    auto& ctx = world.resource_mut<render::RenderContext>().bypass_change_detection();
    if (!were_in && !s.held_since) s.held_since = now;
    if (s.held_since) {
        const bool late = now - *s.held_since > kLongestHoldForPages;
        if (!were_in && !late) {
            ctx.hold_window = true;
            return;
        }
        if (late) log::warn("a screen is shown {:.1f} s after it opened, before its pictures", now - *s.held_since);
        s.held_since.reset();
        ctx.hold_window = false;
    }
    if (s.watched_frames > 0) --s.watched_frames;
}

void log_loaded_on_demand(size_t page, uint32_t pieces) {
    if (pieces == all_pieces(page))
        log::info("atlas page {} loaded on demand", PAGE_SPECS[page].name);
    else
        log::info("atlas page {} loaded on demand: {} of its {} pieces", PAGE_SPECS[page].name, std::popcount(pieces),
                  page_pieces(page).size());
}

// About the bytes of a page decoded with `pieces` only: their cells' texels
// and a quarter more for how they pack, at most the carried image's.
size_t kept_bytes_about(size_t page, uint32_t pieces) {
    const size_t whole = size_t(page_texels(page).width) * page_texels(page).height * 4;
    if ((pieces & all_pieces(page)) == all_pieces(page)) return whole;
    const std::span<const PageRect> rects = page_rects(page);
    const std::span<const uint16_t> firsts = page_pieces(page);
    size_t texels = 0;
    for (size_t p = 0; p < firsts.size(); ++p) {
        if (!(pieces >> p & 1u)) continue;
        const size_t end = p + 1 < firsts.size() ? firsts[p + 1] : rects.size();
        for (size_t c = firsts[p]; c < end && c < rects.size(); ++c) texels += size_t(rects[c].w) * rects[c].h;
    }
    return std::min(whole, texels * 4 * 5 / 4);
}

// Goes on with a page arriving a few rows a frame into its spare image,
// within `budget` bytes; true once its last rows are handed over (it is
// drawn from the next frame on, switch_arrived_pages).
bool go_on_arriving(render::GpuStores& gpu, PageStream& s, size_t i, size_t& budget) {
    PageStream::Arriving& a = *s.arriving[i];
    if (a.whole) return true;
    render::Pixels& pixels = a.page.pixels;
    if (!a.sized) {
        if (!s.spares[i]) s.spares[i] = gpu.create_image({{1, 1}});
        // The frame that resizes it clears it; rows come from the next.
        gpu.resize_image(s.spares[i], {pixels.width, pixels.height});
        a.sized = true;
        return false;
    }
    const size_t row_bytes = size_t(pixels.width) * 4;
    if (budget < row_bytes && budget < kPageBytesAFrame) return false;
    const uint32_t rows = std::min<uint32_t>(pixels.height - a.next_row,
                                             uint32_t(std::max<size_t>(1, budget / row_bytes)));
    gpu.write_image_rows(s.spares[i], a.next_row, rows, pixels.rgba);
    a.next_row += rows;
    budget -= std::min(budget, size_t(rows) * row_bytes);
    a.whole = a.next_row >= pixels.height;
    return a.whole;
}

// After the frame that handed over an arriving page's last rows: the page's
// image and its spare trade places and the cells move to where the new
// picture holds them, together, before anything of the next frame reads
// either, so no frame draws the page with the other picture's cells (and
// none draws it empty). The spare, now holding the old picture, gives its
// memory back.
void switch_arrived_pages(engine::World& world) {
    auto* stream = world.get_resource<PageStream>();
    if (!stream) return;
    PageStream& s = world.resource_mut<PageStream>().bypass_change_detection();
    render::GpuStores gpu;
    for (size_t i = 0; i < PAGE_COUNT; ++i) {
        if (!s.arriving[i] || !s.arriving[i]->whole) continue;
        if (!gpu) gpu = render::gpu_stores(world);
        DecodedPage& page = s.arriving[i]->page;
        gpu.swap_images(s.images[i], s.spares[i]);
        gpu.resize_image(s.spares[i], {1, 1});
        world.resource_mut<render::AtlasLayouts>()->layouts.at(s.layouts[i].value - 1).cells =
            page.cells.empty() ? page_layout(i).cells : std::move(page.cells);
        s.placed[i] = page.pieces;
        s.start_in[i] = true;
        if (s.start_pages_in) log_loaded_on_demand(i, page.pieces);
        s.decoder->discard(std::move(page.pixels.rgba));
        s.arriving[i].reset();
    }
}

// Once the first picture is on show with its pages in, what was asked
// ahead is asked for: the first screen's own pictures come first.
void ask_for_ahead() {
    for (size_t i = 0; i < PAGE_COUNT; ++i) {
        auto& ahead = atlas_pages_store().ahead[i];
        if (ahead.load(std::memory_order_relaxed) == 0) continue;
        ask_for_pieces(i, ahead.exchange(0, std::memory_order_acq_rel));
    }
}

// The pages the last frame drew: its items stay in the frame description
// until this frame's are gathered. None before the first frame.
struct DrawnPages {
    std::array<bool, PAGE_COUNT> page{};
    bool any_frame = false;
};
DrawnPages pages_drawn(const render::RenderContext& ctx, const PageStream& s) {
    DrawnPages out;
    out.any_frame = ctx.frame.count > 0;
    render::ImageId last;
    for (size_t k = 0; k < ctx.frame.count; ++k)
        for (const auto& item : ctx.frame.passes[k].items) {
            if (!item.image || item.image == last) continue;
            last = item.image;
            const auto at = std::find(s.images.begin(), s.images.end(), item.image);
            if (at != s.images.end()) out.page[size_t(at - s.images.begin())] = true;
        }
    return out;
}

// A page let go of shrinks to the pieces Home keeps of it: to its one
// transparent texel when none, at once; else once the decoder has those
// pieces alone, placed whole (a few hundred kB). True once done.
bool shrink_page(engine::World& world, render::GpuStores& gpu, PageStream& s, size_t i) {
    const uint32_t target = *s.shrink_to[i];
    if (s.arriving[i]) return false;  // its rows go on; it shrinks after
    auto& cells = world.resource_mut<render::AtlasLayouts>()->layouts.at(s.layouts[i].value - 1).cells;
    auto waiting = s.decoder->take(i, target, false);
    if (waiting && *waiting && (**waiting).pieces == target && target != 0) {
        DecodedPage& page = **waiting;
        gpu.resize_image(s.images[i], {page.pixels.width, page.pixels.height});
        gpu.write_image(s.images[i], std::move(page.pixels.rgba));
        cells = std::move(page.cells);
        s.placed[i] = target;
        return true;
    }
    // A decoding asked for before (the whole page) is dropped once in.
    if (waiting && *waiting) s.decoder->discard(std::move((**waiting).pixels.rgba));
    if (s.decoder->busy(i)) return false;
    if (target != 0) {
        s.decoder->request(i, target);
        return false;
    }
    gpu.resize_image(s.images[i], {1, 1});
    cells = page_layout(i).cells;
    s.placed[i] = 0;
    return true;
}

// A page let go of that a frame still draws (a picture that outlived the
// screen it was asked for on) is asked for again, whole as it was.
void ask_again_for_drawn(const render::RenderContext& ctx, PageStream& s) {
    bool any = false;
    for (const uint32_t pieces : s.let_go) any = any || pieces != 0;
    if (!any) return;
    const DrawnPages drawn = pages_drawn(ctx, s);
    for (size_t i = 0; i < PAGE_COUNT; ++i) {
        if (s.let_go[i] == 0) continue;
        if ((asked_pieces(i) & s.let_go[i]) == s.let_go[i]) {
            s.let_go[i] = 0;  // asked for again by what draws it
            continue;
        }
        if (!drawn.page[i]) continue;
        ask_for_pieces(i, s.let_go[i]);
        s.let_go[i] = 0;
    }
}

// Hands the renderer every page asked for that is decoded, just before the
// frame is drawn. A headless program (tests, films, benchmarks) waits for
// each such page, so what it draws never depends on how busy the machine
// is. A program with a window does not wait: it places each page as it
// decodes, and shows its first picture once the pages the first screen draws
// are in, placing those before any other.
void place_asked_pages(engine::World& world) {
    auto* stream = world.get_resource<PageStream>();
    if (!stream) return;
    const auto* ctx = world.get_resource<render::RenderContext>();
    render::GpuStores gpu = render::gpu_stores(world);
    if (!ctx || !gpu) return;
    const auto* window = world.get_resource<engine::Window>();
    const bool wait = !window || window->headless;
    PageStream& s = world.resource_mut<PageStream>().bypass_change_detection();
    // What was asked ahead joins this frame's own asks, so a page asked for
    // in part and ahead at once is decoded once.
    if (!wait && s.start_pages_in && s.first_picture) ask_for_ahead();
    if (!wait) ask_again_for_drawn(*ctx, s);
    for (size_t i = 0; i < PAGE_COUNT; ++i) {
        if (!s.shrink_to[i]) continue;
        // Asked for again before it shrank: it stays as it is.
        if ((asked_pieces(i) & ~*s.shrink_to[i]) != 0 || shrink_page(world, gpu, s, i)) s.shrink_to[i].reset();
    }
    // Whether this frame's pictures were all in before it was drawn.
    const bool were_in = every_asked_piece_in(s);
    if (!wait && s.first_picture && s.watched_frames > 0 && !were_in && !s.held_since)
        s.held_since = engine::os::seconds_since_process_start();
    const bool held = !wait && (!s.first_picture || s.held_since);
    // Once the program is on show, pages come in a few rows a frame; while
    // a screen's picture is held, whole.
    const bool in_rows = !wait && !held;
    size_t budget = kPageBytesAFrame;
    DrawnPages drawn;
    bool drawn_were_in = false;
    bool waiting = !wait && !s.first_picture;
    for (size_t i = 0; i < PAGE_COUNT && !wait && !waiting; ++i)
        waiting = s.arriving[i] || (s.placed[i] & asked_pieces(i)) != asked_pieces(i);
    if (waiting) drawn = pages_drawn(*ctx, s);
    if (!wait && !s.first_picture) {
        drawn_were_in = drawn.any_frame;
        for (size_t i = 0; i < PAGE_COUNT; ++i)
            if (drawn.page[i] && (s.placed[i] & asked_pieces(i)) != asked_pieces(i)) drawn_were_in = false;
    }
    size_t placed_now = 0;
    bool start_pages_in = true;
    // The pages the last frame drew go first: while held, those the first
    // picture waits for; on show, the rows of what a screen shows now (the
    // cards in view) before those of pictures out of view or asked ahead.
    std::array<size_t, PAGE_COUNT> order{};
    size_t n = 0;
    for (size_t i = 0; i < PAGE_COUNT; ++i)
        if (drawn.page[i]) order[n++] = i;
    for (size_t i = 0; i < PAGE_COUNT; ++i)
        if (!drawn.page[i]) order[n++] = i;
    for (const size_t i : order) {
        if (s.shrink_to[i]) continue;
        if (s.arriving[i]) {
            if (!go_on_arriving(gpu, s, i, budget) && page_loads_at_start(i) && !s.start_in[i])
                start_pages_in = false;
            continue;
        }
        const uint32_t asked = asked_pieces(i);
        const bool start = page_loads_at_start(i) && !s.start_in[i];
        if ((s.placed[i] & asked) == asked) {
            if (start) {
                if (s.decoder->ready(i, start_pieces(i), wait))
                    s.start_in[i] = true;
                else
                    start_pages_in = false;
            }
            continue;
        }
        s.decoder->request(i, asked);
        // While a screen is held for its pictures a page goes to the renderer
        // whole: its room is made ready as it decodes, instead of being
        // faulted in by the frame that takes it.
        if (held && s.first_picture) gpu.prepare_upload(kept_bytes_about(i, asked));
        if (held && placed_now > 0) {
            // While nothing is shown, one page a frame: each page's copies
            // on the way to the renderer go before the next is made.
            if (start) start_pages_in = false;
            continue;
        }
        auto decoded = s.decoder->take(i, asked, wait);
        if (!decoded) {
            if (start) start_pages_in = false;
            continue;
        }
        if (!*decoded) stop(fmt::format("atlas WebP embutido {} inválido: {}", PAGE_SPECS[i].name, decoded->error()));
        DecodedPage& page = **decoded;
        if (page.cells.empty() && (page.pieces & asked) != page.pieces) {
            // Decoded whole at start-up, before anything asked for it: keep
            // what was asked for.
            KeptPieces kept = keep_pieces(page.pixels, page_rects(i), page_pieces(i), page.pieces & asked);
            page.pixels = std::move(kept.pixels);
            page.cells = std::move(kept.cells);
            page.pieces &= asked;
        }
        if ((page.pieces | s.placed[i]) == s.placed[i]) continue;  // older than what the renderer has
        if (in_rows) {
            // Until its last rows are in, the page draws what it held.
            s.arriving[i].emplace(PageStream::Arriving{std::move(page)});
            go_on_arriving(gpu, s, i, budget);
            if (start) start_pages_in = false;
            continue;
        }
        gpu.resize_image(s.images[i], {page.pixels.width, page.pixels.height});
        gpu.write_image(s.images[i], std::move(page.pixels.rgba));
        // The cells move with the pieces the image holds; their sizes stay.
        world.resource_mut<render::AtlasLayouts>()->layouts.at(s.layouts[i].value - 1).cells =
            page.cells.empty() ? page_layout(i).cells : std::move(page.cells);
        s.placed[i] = page.pieces;
        s.start_in[i] = true;
        ++placed_now;
        if (s.start_pages_in) log_loaded_on_demand(i, page.pieces);
    }
    if (start_pages_in && !s.start_pages_in) {
        s.start_pages_in = true;
        if (wait)
            log::info("start-up: every atlas page the first screens draw ready {:.3f} s after the process started",
                      engine::os::seconds_since_process_start());
    }
    if (!wait) {
        hold_first_picture(world, s, drawn_were_in);
        hold_for_pages(world, s, were_in);
    }
}

}  // namespace

render::ImageId load_embedded_image(engine::World& world, std::span<const uint8_t> bytes,
                                    std::string_view failure) {
    auto pixels = render::decode_png(bytes);
    if (!pixels) stop(fmt::format("{}: {}", failure, pixels.error()));
    return add_image(world, std::move(*pixels));
}

GameAssets load_game_assets(engine::World& world) {
    GameAssets assets;
    assets.pages.reserve(PAGE_COUNT);
    // Every page exists at once, so the sprite ids and layouts hold from the
    // first frame on: one transparent texel until its pixels arrive, so a
    // page never drawn holds no memory. A loaded page's image keeps only the
    // texels its cells reach; its layout keeps the page's size in the list,
    // and the cells' coordinates mean the same in both.
    PageStream stream;
    EarlyPageDecoder early;
    if (world.has_resource<EarlyPageDecoder>()) {
        early = std::move(world.resource_mut<EarlyPageDecoder>().bypass_change_detection());
        world.remove_resource<EarlyPageDecoder>();
    }
    stream.decoder = early.decoder ? std::move(early.decoder) : std::make_shared<PageDecoder>();
    // What was asked for belongs to the pages the store held until now.
    for (auto& asked : atlas_pages_store().asked) asked.store(0, std::memory_order_release);
    for (auto& ahead : atlas_pages_store().ahead) ahead.store(0, std::memory_order_release);
    for (size_t i = 0; i < PAGE_COUNT; ++i)
        if (page_loads_at_start(i)) {
            // A page loaded in pieces is decoded now but keeps only what
            // is drawn.
            if (page_pieces(i).size() == 1) ask_for_page(i);
            stream.decoder->request(i, start_pieces(i));
        }
    for (size_t i = 0; i < PAGE_COUNT; ++i) {
        AtlasPage page;
        page.image = renderer(world).create_image({{1, 1}});
        page.layout = world.resource_mut<render::AtlasLayouts>()->add(page_layout(i));
        page.world_scale = PAGE_SPECS[i].scale * 0.25f;
        page.ui_scale = PAGE_SPECS[i].scale;
        assets.pages.push_back(page);
        stream.images.push_back(page.image);
        stream.layouts.push_back(page.layout);
    }
    world.insert_resource(std::move(stream));
    set_atlas_pages(assets.pages);

    auto cave = early_or_now(early.cave, embedded_cave_texture());
    if (!cave) stop(fmt::format("textura da caverna WebP embutida é válida: {}", cave.error()));
    assets.cave_texture = add_image(world, std::move(*cave), render::Sampling::Tiled);
    auto lobby = early_or_now(early.lobby, embedded_lobby_background());
    if (!lobby) stop(fmt::format("fundo WebP do Lobby embutido é válido: {}", lobby.error()));
    assets.lobby_background = add_image(world, std::move(*lobby));
    // Only a window taller than wide draws the portrait backdrop: it is
    // decoded the first time one does (load_portrait_backdrop).
    assets.lobby_background_mobile = renderer(world).create_image({{1, 1}});
    assets.ui_images.emplace_back(
        kDefaultPicture, load_embedded_image(world, embedded_default_picture(), "the carried default icon decodes"));
    for (const std::uint8_t icon : kMenuIcons)
        assets.ui_images.emplace_back(icon, add_image(world, editor::icons::draw_icon(icon)));

    auto ui_font = world.resource_mut<text::Fonts>()->add(embedded_ui_font());
    if (!ui_font) stop(fmt::format("the carried UI font does not load: {}", ui_font.error()));
    assets.ui_font_handle = *ui_font;
    set_ui_font_cell(*ui_font);
    world.insert_resource(text::AheadCharacters{std::u32string(kTextCharacters)});

    const AtlasPage& fallback = assets.pages.size() == 1 ? assets.pages.at(0) : assets.pages.at(1);
    assets.fallback_image = fallback.image;
    assets.fallback_layout = fallback.layout;
    assets.text_font = text::FontId{0};
    return assets;
}

void start_page_decoding(engine::App& app) {
    if (app.world().has_resource<EarlyPageDecoder>() || app.world().has_resource<PageStream>()) return;
    EarlyPageDecoder early;
    early.decoder = std::make_shared<PageDecoder>();
    for (size_t i = 0; i < PAGE_COUNT; ++i)
        if (page_loads_at_start(i)) early.decoder->request(i, start_pieces(i));
    early.cave = decode_apart(embedded_cave_texture());
    early.lobby = decode_apart(embedded_lobby_background());
    app.insert_resource(std::move(early));
}

bool pages_ready(const engine::World& world) {
    const auto* stream = world.get_resource<PageStream>();
    return !stream || stream->start_pages_in;
}

bool start_pages_decoded(const engine::World& world) {
    const auto* stream = world.get_resource<PageStream>();
    if (!stream) return true;
    for (size_t i = 0; i < PAGE_COUNT; ++i)
        if (page_loads_at_start(i) && !stream->start_in[i] && !stream->decoder->ready(i, start_pieces(i), false))
            return false;
    return true;
}

bool asked_pages_decoded(const engine::World& world) {
    const auto* stream = world.get_resource<PageStream>();
    if (!stream) return true;
    for (size_t i = 0; i < PAGE_COUNT; ++i) {
        const uint32_t asked = asked_pieces(i);
        uint32_t have = stream->placed[i];
        if (stream->arriving[i]) have |= stream->arriving[i]->page.pieces;
        if ((have & asked) != asked) have |= stream->decoder->waiting_pieces(i);
        if ((have & asked) != asked) return false;
    }
    return true;
}

bool page_loads_at_start(size_t page) { return start_pieces(page) != 0; }

void ask_for_page(size_t page) {
    if (page < PAGE_COUNT) ask_for_pieces(page, all_pieces(page));
}

void ask_for_cell(size_t page, size_t cell) {
    if (page < PAGE_COUNT) ask_for_pieces(page, uint32_t(1) << piece_of(page, cell));
}

void ask_for_world_cell(size_t page, size_t cell) {
    if (page < PAGE_COUNT) ask_for_pieces(page, piece_set(page, piece_of(page, cell)));
}

void ask_ahead_for_cell(size_t page, size_t cell) {
    if (page < PAGE_COUNT)
        atlas_pages_store().ahead[page].fetch_or(uint32_t(1) << piece_of(page, cell), std::memory_order_release);
}

namespace {
// The pages every match draws from: the world's pictures and its tiles.
bool match_page(size_t page) {
    const std::string_view sheet = PAGE_SPECS[page].sheet;
    return sheet == "world_base" || sheet == "tiles_regions";
}
}  // namespace

void ask_for_match_pages() {
    for (size_t i = 0; i < PAGE_COUNT; ++i)
        if (match_page(i)) ask_for_page(i);
}

void ask_ahead_for_match_pages() {
    for (size_t i = 0; i < PAGE_COUNT; ++i)
        if (match_page(i)) atlas_pages_store().ahead[i].fetch_or(all_pieces(i), std::memory_order_release);
}

void let_go_of_pages_home_leaves(engine::World& world, bool match_pages_too) {
    auto* stream = world.get_resource<PageStream>();
    const auto* window = world.get_resource<engine::Window>();
    if (!stream || !window || window->headless || !stream->first_picture) return;
    PageStream& s = world.resource_mut<PageStream>().bypass_change_detection();
    for (size_t i = 0; i < PAGE_COUNT; ++i) {
        const std::string_view sheet = PAGE_SPECS[i].sheet;
        // The interface's page and the menu hero's are Home's own.
        if (sheet == "ui_hd" || sheet == "lobby_heroes" || (match_page(i) && !match_pages_too)) continue;
        const uint32_t keep = home_pieces(i);
        const uint32_t held = s.placed[i] | (s.arriving[i] ? s.arriving[i]->page.pieces : 0);
        if ((held & ~keep) == 0 && (asked_pieces(i) & ~keep) == 0) continue;
        atlas_pages_store().asked[i].store(keep, std::memory_order_release);
        // Home draws its pieces of a world page; any other page it draws
        // was asked for by a picture that outlived its screen.
        s.let_go[i] = keep == 0 ? held : 0;
        s.shrink_to[i] = keep;
    }
}

void hold_picture_for_pages(engine::World& world) {
    if (world.has_resource<PageStream>())
        world.resource_mut<PageStream>().bypass_change_detection().watched_frames = kWatchedFrames;
}

bool picture_held_for_pages(const engine::World& world) {
    const auto* stream = world.get_resource<PageStream>();
    const auto* window = world.get_resource<engine::Window>();
    if (!stream || !window || window->headless) return false;
    // A watched frame whose pictures are not all in will be held: asked as
    // it begins (the match's pages), before its own asks. The start-up's
    // hold waits for the first screen's pages and its first drawn frame,
    // which a program that draws no frames never has.
    return stream->held_since.has_value() || (stream->watched_frames > 0 && !every_asked_piece_in(*stream));
}

bool page_asked_for(size_t page) { return page < PAGE_COUNT && asked_pieces(page) != 0; }

bool asked_pages_in(const engine::World& world) {
    const auto* stream = world.get_resource<PageStream>();
    return !stream || every_asked_piece_in(*stream);
}

bool cell_in(const engine::World& world, size_t page, size_t cell) {
    const auto* stream = world.get_resource<PageStream>();
    return stream && page < PAGE_COUNT && (stream->placed[page] >> piece_of(page, cell) & 1u) != 0;
}

void load_portrait_backdrop(engine::World& world) {
    const auto* held = world.get_resource<GameAssets>();
    render::GpuStores gpu = render::gpu_stores(world);
    if (!held || held->lobby_background_mobile_in || !gpu) return;
    GameAssets& assets = world.resource_mut<GameAssets>().bypass_change_detection();
    auto pixels = render::decode_png(embedded_lobby_background_mobile());
    if (!pixels) stop(fmt::format("fundo WebP mobile do Lobby embutido é válido: {}", pixels.error()));
    gpu.resize_image(assets.lobby_background_mobile, {pixels->width, pixels->height});
    gpu.write_image(assets.lobby_background_mobile, std::move(pixels->rgba));
    assets.lobby_background_mobile_in = true;
}

std::optional<render::ImageId> ui_image(const GameAssets& assets, std::uint8_t key) {
    for (const auto& [k, image] : assets.ui_images)
        if (k == key) return image;
    return std::nullopt;
}

engine::ui::ImageNode default_picture(const GameAssets& assets) {
    engine::ui::ImageNode node;
    if (const auto image = ui_image(assets, kDefaultPicture)) node.image = *image;
    return node;
}

std::vector<AtlasPage> atlas_pages() {
    auto& s = atlas_pages_store();
    std::shared_lock lock(s.mutex);
    return s.pages;
}

std::optional<AtlasPage> atlas_page(size_t page) {
    auto& s = atlas_pages_store();
    std::shared_lock lock(s.mutex);
    if (page >= s.pages.size()) return std::nullopt;
    return s.pages[page];
}

void set_atlas_pages(std::vector<AtlasPage> pages) {
    auto& s = atlas_pages_store();
    std::unique_lock lock(s.mutex);
    s.pages = std::move(pages);
}

std::optional<text::FontId> ui_font_cell() {
    auto& s = ui_font_store();
    std::shared_lock lock(s.mutex);
    return s.font;
}

void set_ui_font_cell(std::optional<text::FontId> font) {
    auto& s = ui_font_store();
    std::unique_lock lock(s.mutex);
    s.font = font;
}

void plugin(engine::App& app) {
    engine::World& world = app.world();
    auto font = world.resource_mut<text::Fonts>()->replace(text::FontId{0}, embedded_text_font());
    if (!font) stop(fmt::format("the carried text font does not load: {}", font.error()));
    if (!world.has_resource<GameAssets>()) world.insert_resource(load_game_assets(world));
    app.add_systems(engine::Last, engine::SystemConfigs(place_asked_pages).before(engine::render::render_frame));
    app.add_systems(engine::Last, engine::SystemConfigs(switch_arrived_pages).after(engine::render::render_frame));
}

}  // namespace kestrova::client::assets
