#include "client/editor/drafts_writer.hpp"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "client/data_files.hpp"

namespace kestrova::client::editor {

namespace {

struct PendingDrafts {
    std::filesystem::path path;
    std::vector<Draft> list;
};

}  // namespace

struct DraftsWriter::Shared {
    std::mutex lock;
    std::condition_variable wake;  // a save was handed over, or the writer goes
    std::condition_variable idle;  // a save was written
    std::optional<PendingDrafts> waiting;  // guarded by lock
    bool writing = false;                  // guarded by lock
    bool stopping = false;                 // guarded by lock
    std::thread thread;                    // joined by the owner before the rest goes
};

namespace {

void write_in_turn(DraftsWriter::Shared& s) {
    std::unique_lock hold(s.lock);
    for (;;) {
        s.wake.wait(hold, [&] { return s.waiting || s.stopping; });
        // Stopping still writes what waits.
        if (!s.waiting) return;
        PendingDrafts next = std::move(*s.waiting);
        s.waiting.reset();
        s.writing = true;
        hold.unlock();
        data_files::write_data_file(next.path, drafts_text(next.list), "os rascunhos");
        hold.lock();
        s.writing = false;
        s.idle.notify_all();
    }
}

}  // namespace

DraftsWriter::DraftsWriter() : shared_(std::make_unique<Shared>()) {}

DraftsWriter::~DraftsWriter() {
    if (!shared_) return;
    {
        const std::scoped_lock hold(shared_->lock);
        shared_->stopping = true;
    }
    shared_->wake.notify_one();
    if (shared_->thread.joinable()) shared_->thread.join();
}

DraftsWriter::DraftsWriter(DraftsWriter&&) noexcept = default;

DraftsWriter& DraftsWriter::operator=(DraftsWriter&& other) noexcept {
    if (this != &other) {
        DraftsWriter gone(std::move(*this));  // waits for what this one had
        shared_ = std::move(other.shared_);
    }
    return *this;
}

void DraftsWriter::save(std::filesystem::path path, std::vector<Draft> list) {
    Shared& s = *shared_;
    {
        const std::scoped_lock hold(s.lock);
        s.waiting = PendingDrafts{std::move(path), std::move(list)};
        if (!s.thread.joinable()) s.thread = std::thread([&s] { write_in_turn(s); });
    }
    s.wake.notify_one();
}

void DraftsWriter::wait() {
    Shared& s = *shared_;
    std::unique_lock hold(s.lock);
    s.idle.wait(hold, [&] { return !s.waiting && !s.writing; });
}

}  // namespace kestrova::client::editor
