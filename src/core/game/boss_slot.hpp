#pragma once
// The boss of a campaign level under way, or none. The record itself
// (boss_state.hpp) is what the fight, the brains and the wire use; the match
// state only holds it, so this box keeps the record's header out of every
// file that makes, copies or compares a match. It copies and compares like
// std::optional<BossState>: a copy shares nothing with the original.

#include <optional>

namespace kestrova::core {

struct BossState;

class BossSlot {
  public:
    BossSlot() noexcept = default;
    BossSlot(std::nullopt_t) noexcept {}
    BossSlot(const BossState& boss);
    BossSlot(BossState&& boss);
    BossSlot(const BossSlot& other);
    BossSlot(BossSlot&& other) noexcept : boss_(other.boss_) { other.boss_ = nullptr; }
    BossSlot& operator=(const BossSlot& other);
    BossSlot& operator=(BossSlot&& other) noexcept;
    BossSlot& operator=(const BossState& boss);
    BossSlot& operator=(BossState&& boss);
    BossSlot& operator=(std::nullopt_t) noexcept;
    ~BossSlot();

    bool has_value() const noexcept { return boss_ != nullptr; }
    explicit operator bool() const noexcept { return boss_ != nullptr; }
    BossState& operator*() noexcept { return *boss_; }
    const BossState& operator*() const noexcept { return *boss_; }
    BossState* operator->() noexcept { return boss_; }
    const BossState* operator->() const noexcept { return boss_; }
    void reset() noexcept;

    friend bool operator==(const BossSlot& a, const BossSlot& b);

  private:
    BossState* boss_ = nullptr;
};

}  // namespace kestrova::core
