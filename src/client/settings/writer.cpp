#include "client/settings/writer.hpp"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace kestrova::client::settings {

struct SettingsWriter::Shared {
    std::mutex lock;
    std::condition_variable wake;  // a save was handed over, or the writer goes
    std::condition_variable idle;  // a save was written
    std::optional<PendingSave> waiting;  // guarded by lock
    bool writing = false;                // guarded by lock
    bool stopping = false;               // guarded by lock
    std::thread thread;                  // joined by the owner before the rest goes
};

namespace {

void write_in_turn(SettingsWriter::Shared& s) {
    std::unique_lock hold(s.lock);
    for (;;) {
        s.wake.wait(hold, [&] { return s.waiting || s.stopping; });
        // Stopping still writes what waits.
        if (!s.waiting) return;
        PendingSave next = std::move(*s.waiting);
        s.waiting.reset();
        s.writing = true;
        hold.unlock();
        write_save(next);
        hold.lock();
        s.writing = false;
        s.idle.notify_all();
    }
}

}  // namespace

SettingsWriter::SettingsWriter() : shared_(std::make_unique<Shared>()) {}

SettingsWriter::~SettingsWriter() {
    if (!shared_) return;
    {
        const std::scoped_lock hold(shared_->lock);
        shared_->stopping = true;
    }
    shared_->wake.notify_one();
    if (shared_->thread.joinable()) shared_->thread.join();
}

SettingsWriter::SettingsWriter(SettingsWriter&&) noexcept = default;

SettingsWriter& SettingsWriter::operator=(SettingsWriter&& other) noexcept {
    if (this != &other) {
        SettingsWriter gone(std::move(*this));  // waits for what this one had
        shared_ = std::move(other.shared_);
    }
    return *this;
}

void SettingsWriter::save(PendingSave save) {
    Shared& s = *shared_;
    {
        const std::scoped_lock hold(s.lock);
        // The save it replaces may have been the one that signed out.
        if (s.waiting && s.waiting->signed_out) save.signed_out = true;
        s.waiting = std::move(save);
        if (!s.thread.joinable()) s.thread = std::thread([&s] { write_in_turn(s); });
    }
    s.wake.notify_one();
}

void SettingsWriter::wait() {
    Shared& s = *shared_;
    std::unique_lock hold(s.lock);
    s.idle.wait(hold, [&] { return !s.waiting && !s.writing; });
}

}  // namespace kestrova::client::settings
