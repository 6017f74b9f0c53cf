#include "client/settings/writer.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace kestrova::client::settings {

struct SettingsWriter::Shared {
    std::mutex lock;
    std::condition_variable wake;  // a save was handed over, or the writer goes
    std::condition_variable idle;  // a save was written
    std::optional<PendingSave> waiting;  // guarded by lock
    std::vector<std::pair<std::filesystem::path, std::function<void()>>> files;  // guarded by lock
    bool writing = false;                // guarded by lock
    bool stopping = false;               // guarded by lock
    std::thread thread;                  // joined by the owner before the rest goes
};

namespace {

void write_in_turn(SettingsWriter::Shared& s) {
    std::unique_lock hold(s.lock);
    for (;;) {
        s.wake.wait(hold, [&] { return s.waiting || !s.files.empty() || s.stopping; });
        // Stopping still writes what waits.
        if (!s.waiting && s.files.empty()) return;
        std::optional<PendingSave> next = std::move(s.waiting);
        s.waiting.reset();
        auto files = std::move(s.files);
        s.files.clear();
        s.writing = true;
        hold.unlock();
        if (next) write_save(*next);
        for (auto& [path, write] : files) write();
        hold.lock();
        s.writing = false;
        s.idle.notify_all();
    }
}

void start(SettingsWriter::Shared& s) {
    if (!s.thread.joinable()) s.thread = std::thread([&s] { write_in_turn(s); });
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
        start(s);
    }
    s.wake.notify_one();
}

void SettingsWriter::save_file(std::filesystem::path path, std::function<void()> write) {
    Shared& s = *shared_;
    {
        const std::scoped_lock hold(s.lock);
        auto same = std::find_if(s.files.begin(), s.files.end(), [&](const auto& f) { return f.first == path; });
        if (same != s.files.end())
            same->second = std::move(write);
        else
            s.files.emplace_back(std::move(path), std::move(write));
        start(s);
    }
    s.wake.notify_one();
}

void SettingsWriter::wait() {
    Shared& s = *shared_;
    std::unique_lock hold(s.lock);
    s.idle.wait(hold, [&] { return !s.waiting && s.files.empty() && !s.writing; });
}

}  // namespace kestrova::client::settings
