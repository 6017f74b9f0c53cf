#pragma once
// The drafts file written on a thread of its own, for a program with a
// window: turning thirty large maps into text and flushing the file to the
// disk costs a frame far more than its share. The frame only hands the list
// over.
//
// Saves are written in the order handed over; one handed over while another
// still waits takes its place, as it holds everything the waiting one had.
// `wait` returns once everything handed over is written, and the writer
// waits so too when it goes (with the app at the program's end), so no save
// is lost to the exit.

#include <filesystem>
#include <memory>
#include <vector>

#include "client/editor/drafts.hpp"

namespace kestrova::client::editor {

// Resource.
class DraftsWriter {
public:
    DraftsWriter();
    ~DraftsWriter();
    DraftsWriter(DraftsWriter&&) noexcept;
    DraftsWriter& operator=(DraftsWriter&&) noexcept;

    // The thread starts with the first save.
    void save(std::filesystem::path path, std::vector<Draft> list);
    void wait();

    struct Shared;

private:
    std::unique_ptr<Shared> shared_;
};

}  // namespace kestrova::client::editor
