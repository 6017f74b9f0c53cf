#pragma once
// The settings written on a thread of their own, for a program with a window:
// the file is flushed to the disk (and its folder after the rename), and the
// token may go through the desktop's secret service, which together cost a
// menu frame a millisecond or more of its own time and, on a slow disk, far
// more of the clock. The frame only hands the record over.
//
// Saves are written one after the other in the order they were handed over.
// One handed over while another still waits takes its place: it holds
// everything the waiting one had, so the last record given is always the one
// that ends on the disk. `wait` returns once everything handed over is
// written; the writer waits so too when it goes (with the app at the
// program's end), so no save is lost to the exit.
//
// The program's other data files go through the same thread, so one writer
// owns the disk: each is handed over as a job that writes the file whole, and
// a job for a file whose last job still waits takes that one's place.

#include <filesystem>
#include <functional>
#include <memory>

#include "client/settings/store.hpp"

namespace kestrova::client::settings {

class SettingsWriter {
public:
    SettingsWriter();
    ~SettingsWriter();
    SettingsWriter(SettingsWriter&&) noexcept;
    SettingsWriter& operator=(SettingsWriter&&) noexcept;

    // The thread starts with the first save.
    void save(PendingSave save);
    void save_file(std::filesystem::path path, std::function<void()> write);
    void wait();

    struct Shared;

private:
    std::unique_ptr<Shared> shared_;
};

}  // namespace kestrova::client::settings
