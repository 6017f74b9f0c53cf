/*
 * Builds world changes that are queued now and applied later. An insert lives in one block: the
 * PendingInsert constructor takes it, `placed` records each value once it is constructed, and
 * `queue` sets the entity and passes the block to the world as a command. `apply_insert` then
 * gives the values to the storages, and `release_insert` ends those left over and returns the
 * block. The other methods queue closures that capture entity ids by value.
 */
#include "engine/app/commands.hpp"

#include <cstdint>

namespace kestrova::engine {

namespace detail {

namespace {

struct InsertEntry {
    const ComponentOps* ops;
    TypeId type;
    std::uint32_t offset;
};

// The block of a deferred insert, which is also its command's closure: this
// header, `count` entries, then the values. `placed` entries have their
// value constructed; the first `taken` of those went to the storages.
struct InsertBlock : Command::Block {
    std::uint32_t bytes;
    std::uint32_t count;
    std::uint32_t placed;
    std::uint32_t taken;
    Entity entity;
};

// Rounds up to a multiple of the strictest fundamental alignment: where that is 16, 20 becomes 32,
// while 0 and 16 stay as they are.
constexpr std::size_t heap_aligned(std::size_t n) {
    constexpr std::size_t a = alignof(std::max_align_t);
    return (n + a - 1) / a * a;
}
constexpr std::size_t insert_entries_at = heap_aligned(sizeof(InsertBlock));
std::size_t insert_values_at(std::size_t count) {
    return insert_entries_at + heap_aligned(count * sizeof(InsertEntry));
}

InsertEntry* insert_entries(InsertBlock* b) {
    return reinterpret_cast<InsertEntry*>(reinterpret_cast<unsigned char*>(b) + insert_entries_at);
}
unsigned char* insert_values(InsertBlock* b) {
    return reinterpret_cast<unsigned char*>(b) + insert_values_at(b->count);
}

void release_insert(Command::Block* block) noexcept {
    auto* b = static_cast<InsertBlock*>(block);
    const InsertEntry* e = insert_entries(b);
    // Starts at `taken` because earlier values belong to the storages. After an apply that found
    // the entity gone, `taken` is still 0, so every placed value ends here.
    for (std::uint32_t i = b->taken; i < b->placed; ++i)
        if (e[i].ops->destroy) e[i].ops->destroy(insert_values(b) + e[i].offset, 1);
    // Read before the destructor ends the header; the size must equal the one the block was taken
    // with, so that it returns to the same size class.
    const std::size_t bytes = b->bytes;
    b->~InsertBlock();
    give_closure_block(b, bytes);
}

void apply_insert(Command::Block* block, World& world) {
    auto* b = static_cast<InsertBlock*>(block);
    if (!world.alive(b->entity)) return;  // the values end with the block
    const InsertEntry* e = insert_entries(b);
    while (b->taken < b->placed) {
        // Counted before the call: the storage owns the value from here on.
        const InsertEntry& at = e[b->taken++];
        world.insert_erased(b->entity, at.type, *at.ops, insert_values(b) + at.offset);
    }
}

}  // namespace

PendingInsert::PendingInsert(std::size_t count, std::size_t value_bytes) {
    const std::size_t bytes = insert_values_at(count) + value_bytes;
    auto* b = ::new (take_closure_block(bytes)) InsertBlock{{1, &apply_insert, &release_insert},
                                                            static_cast<std::uint32_t>(bytes),
                                                            static_cast<std::uint32_t>(count),
                                                            0,
                                                            0,
                                                            Entity{}};
    block_ = b;
    values_ = insert_values(b);
}

PendingInsert::~PendingInsert() {
    if (block_) release_insert(static_cast<InsertBlock*>(block_));
}

// Runs after the value's constructor, so a value whose constructor threw is never counted or
// destroyed. `used_` is where the next `put` starts aligning: after 4 bytes at offset 0, an
// 8-aligned value goes to offset 8.
void PendingInsert::placed(TypeId type, const ComponentOps& ops, std::size_t offset, std::size_t size) {
    auto* b = static_cast<InsertBlock*>(block_);
    insert_entries(b)[b->placed++] = {&ops, type, static_cast<std::uint32_t>(offset)};
    used_ = offset + size;
}

void PendingInsert::queue(World& world, Entity e) {
    auto* b = static_cast<InsertBlock*>(block_);
    b->entity = e;
    // Ownership passes to the command, so the destructor must find null here or it would release
    // the block a second time.
    block_ = nullptr;
    world.queue(Command::adopt(b));
}

}  // namespace detail

void Commands::run_system(SystemId id) {
    queue([id](World& w) { w.run_system(id); });
}

void Commands::despawn(Entity e) {
    queue([e](World& w) { w.despawn(e); });
}

EntityCommands& EntityCommands::despawn() {
    world_->queue([e = entity_](World& w) { w.despawn(e); });
    return *this;
}

EntityCommands& EntityCommands::set_parent(Entity parent) {
    world_->queue([e = entity_, parent](World& w) {
        // Tested when applied, since an earlier command may have despawned either entity after
        // this one was queued.
        if (w.alive(e) && w.alive(parent)) w.set_parent(e, parent);
    });
    return *this;
}

EntityCommands& EntityCommands::add_child(Entity child) {
    world_->queue([e = entity_, child](World& w) {
        if (w.alive(e) && w.alive(child)) w.set_parent(child, e);
    });
    return *this;
}

EntityCommands& EntityCommands::queue(Fn<void(World&, Entity)> fn) {
    world_->queue([e = entity_, f = std::move(fn)](World& w) {
        if (w.alive(e)) f(w, e);
    });
    return *this;
}

}  // namespace kestrova::engine
