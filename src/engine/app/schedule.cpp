/*
 * Flattens nested system configurations into one execution order and runs it against a world.
 * `add` and `configure_set` record entries, gates and ordering constraints and mark the schedule
 * dirty. The next `run` rebuilds the order if needed, then walks it, asking the gates of each
 * system before running it. Groups and constraints refer to entries by index, which stays valid
 * because entries are appended and not removed. The run counter ties the gates together: a gate
 * remembers the run it was last evaluated in and reuses its result for later systems.
 */
#include "engine/app/schedule.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <queue>
#include <string>

#include "base/check.hpp"
#include "base/log.hpp"

namespace kestrova::engine {

SystemConfigs::SystemConfigs(const SystemConfigs&) = default;
SystemConfigs::SystemConfigs(SystemConfigs&&) noexcept = default;
SystemConfigs& SystemConfigs::operator=(const SystemConfigs&) = default;
SystemConfigs& SystemConfigs::operator=(SystemConfigs&&) noexcept = default;
SystemConfigs::~SystemConfigs() = default;

Condition run_once() {
    // The flag lives on the heap so that copies of this condition share it. Attached in two
    // places, the condition from one call still yields true only once in total.
    auto done = std::make_shared<bool>(false);
    return Condition([done](World&) {
        if (*done) return false;
        *done = true;
        return true;
    });
}

Condition any_with_component_of(TypeId type) {
    return Condition([type](World& w) {
        const Storage* s = w.find_storage(type);
        return s && s->size() > 0;
    });
}

namespace {

struct Attached {
    Condition condition;
    SystemState state;
};

// Conditions shared by a group of systems, evaluated once per schedule run.
struct Gate {
    std::vector<Attached> conditions;
    // Zero means never evaluated. `Schedule::run` raises its counter before asking a gate, so the
    // first run is number 1 and cannot match.
    std::uint64_t evaluated_run = 0;
    bool result = true;

    bool pass(World& world, std::uint64_t run) {
        if (conditions.empty()) return true;
        if (evaluated_run != run) {
            evaluated_run = run;
            result = true;
            for (auto& c : conditions) {
                if (!world.run_condition(c.state, c.condition.fn())) {
                    result = false;
                    // Conditions after the first false one are not evaluated in this run, so their
                    // states are left alone.
                    break;
                }
            }
        }
        return result;
    }
};

// One side of an ordering constraint. `kind` tells which of the other fields counts; the rest keep
// their defaults.
struct Ref {
    enum Kind : std::uint8_t { System, Set, Group } kind = System;
    detail::SystemKey system = nullptr;
    SetLabel set{};
    std::uint32_t group = 0;

    static Ref of_group(std::uint32_t g) {
        Ref r;
        r.kind = Group;
        r.group = g;
        return r;
    }
    static Ref of_set(SetLabel s) {
        Ref r;
        r.kind = Set;
        r.set = s;
        return r;
    }
};

struct Constraint {
    Ref first, second;  // first runs before second
};

}  // namespace

struct Schedule::Impl {
    struct Entry {
        SystemFn fn;
        detail::SystemKey key = nullptr;
        SystemState state;
        std::vector<std::uint32_t> groups;  // outermost first
        std::vector<SetLabel> sets;         // as declared (named sets)
        std::vector<std::uint32_t> gated;   // named sets with conditions it is in
    };
    struct GroupInfo {
        Gate gate;
        // Indices of the entries at any depth below this group, not just its direct children.
        std::vector<std::uint32_t> members;
    };
    struct NamedSet {
        SetLabel label;
        Gate gate;
        std::vector<SetLabel> parents;
    };

    std::vector<Entry> entries;
    std::vector<GroupInfo> groups;
    std::vector<NamedSet> named;
    std::vector<Constraint> constraints;
    std::vector<std::uint32_t> order;
    bool dirty = true;
    bool running = false;
    std::uint64_t runs = 0;

    NamedSet& named_set(SetLabel label) {
        for (auto& n : named)
            if (n.label == label) return n;
        NamedSet n;
        n.label = label;
        named.push_back(std::move(n));
        return named.back();
    }

    static std::vector<Attached> attach(const std::vector<Condition>& conditions) {
        std::vector<Attached> out;
        for (const auto& c : conditions) out.push_back({c, {}});
        return out;
    }

    static Ref to_ref(const detail::OrderRef& r) {
        if (r.is_set) return Ref::of_set(r.set);
        Ref out;
        out.system = r.system;
        return out;
    }

    // Registers a node and, recursively, its members, and returns the node's group index. A single
    // system gets a group of its own too, so conditions and ordering work the same for both.
    // `path` and `inherited_sets` act as stacks shared by the recursion, and each call must leave
    // them as it found them.
    std::uint32_t add_node(const SystemConfigs& node, std::vector<std::uint32_t>& path,
                           std::vector<SetLabel>& inherited_sets) {
        const auto gid = static_cast<std::uint32_t>(groups.size());
        groups.push_back({});
        groups[gid].gate.conditions = attach(node.conditions());
        path.push_back(gid);
        const std::size_t sets_before = inherited_sets.size();
        inherited_sets.insert(inherited_sets.end(), node.sets().begin(), node.sets().end());
        for (SetLabel s : node.sets()) named_set(s);

        if (!node.is_group()) {
            const auto index = static_cast<std::uint32_t>(entries.size());
            Entry entry;
            entry.fn = node.fn();
            entry.key = node.key();
            entry.groups = path;
            entry.sets = inherited_sets;
            entries.push_back(std::move(entry));
            // Joining each enclosing group lets a constraint on a group reach nested systems. For
            // chain(a, group(b, c)) the entries are 0, 1, 2 and the inner group holds {1, 2}, so
            // the chain's single constraint becomes the edges 0->1 and 0->2.
            for (std::uint32_t g : path) groups[g].members.push_back(index);
        } else {
            std::vector<std::uint32_t> children;
            for (const auto& m : node.members()) children.push_back(add_node(m, path, inherited_sets));
            if (node.is_chained()) {
                // Written as `i + 1 < size` because `size - 1` would wrap around for a chain with
                // no members.
                for (std::size_t i = 0; i + 1 < children.size(); ++i) {
                    constraints.push_back({Ref::of_group(children[i]), Ref::of_group(children[i + 1])});
                }
            }
        }
        const Ref self = Ref::of_group(gid);
        for (const auto& r : node.after_refs()) constraints.push_back({to_ref(r), self});
        for (const auto& r : node.before_refs()) constraints.push_back({self, to_ref(r)});

        // Drops the labels this node added, so that its siblings do not inherit them.
        inherited_sets.resize(sets_before);
        path.pop_back();
        return gid;
    }

    // Whether entry `e` belongs to named set `label`, directly or through parents.
    bool in_named(const Entry& e, SetLabel label) const {
        std::vector<SetLabel> pending(e.sets.begin(), e.sets.end());
        // Sets may name each other as parents in a loop; skipping labels already expanded makes
        // the walk end.
        std::vector<SetLabel> seen;
        while (!pending.empty()) {
            const SetLabel s = pending.back();
            pending.pop_back();
            if (s == label) return true;
            if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
            seen.push_back(s);
            for (const auto& n : named)
                if (n.label == s) pending.insert(pending.end(), n.parents.begin(), n.parents.end());
        }
        return false;
    }

    // Lists the entries a reference stands for at build time, so a constraint may name a system or
    // set that is added later. A function registered twice yields both entries, and one that was
    // not registered yields none, which leaves the constraint without effect.
    std::vector<std::uint32_t> resolve(const Ref& r) const {
        std::vector<std::uint32_t> out;
        switch (r.kind) {
            case Ref::Group: return groups[r.group].members;
            case Ref::System:
                for (std::uint32_t i = 0; i < entries.size(); ++i)
                    if (entries[i].key == r.system) out.push_back(i);
                return out;
            case Ref::Set:
                for (std::uint32_t i = 0; i < entries.size(); ++i)
                    if (in_named(entries[i], r.set)) out.push_back(i);
                return out;
        }
        return out;
    }

    void build() {
        const std::size_t n = entries.size();
        std::vector<std::vector<std::uint32_t>> next(n);
        std::vector<std::uint32_t> indegree(n, 0);
        for (const auto& c : constraints) {
            const auto a = resolve(c.first);
            const auto b = resolve(c.second);
            for (std::uint32_t x : a)
                for (std::uint32_t y : b) {
                    // An entry can be on both sides, for instance a system ordered after a set it
                    // belongs to. An edge to itself would keep it from ever becoming ready.
                    if (x == y) continue;
                    next[x].push_back(y);
                    // Two constraints may produce the same edge twice. That is harmless, since the
                    // count then goes up twice and comes down twice.
                    ++indegree[y];
                }
        }
        // Kahn's algorithm, always taking the earliest registered ready system.
        std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, std::greater<>> ready;
        for (std::uint32_t i = 0; i < n; ++i)
            if (indegree[i] == 0) ready.push(i);
        order.clear();
        // With three entries and the single edge 2->0, entries 1 and 2 start out ready, and the
        // order becomes 1, 2, 0.
        while (!ready.empty()) {
            const std::uint32_t i = ready.top();
            ready.pop();
            order.push_back(i);
            for (std::uint32_t j : next[i])
                if (--indegree[j] == 0) ready.push(j);
        }
        // Entries on a cycle, or behind one, never drop to zero incoming edges and so are absent
        // from `order`.
        KESTROVA_CHECK(order.size() == n, "the systems of a schedule are ordered in a cycle");
        for (auto& e : entries) {
            e.gated.clear();
            for (std::uint32_t k = 0; k < named.size(); ++k)
                if (!named[k].gate.conditions.empty() && in_named(e, named[k].label)) e.gated.push_back(k);
        }
        dirty = false;
    }

    // Named sets are asked first, then groups from the outermost inwards. The first refusal ends
    // the search, so the conditions of an inner group are not evaluated on behalf of a system that
    // an outer one already blocks.
    bool gates_pass(World& world, Entry& e) {
        for (std::uint32_t k : e.gated)
            if (!named[k].gate.pass(world, runs)) return false;
        for (std::uint32_t g : e.groups)
            if (!groups[g].gate.pass(world, runs)) return false;
        return true;
    }
};

Schedule::Schedule() : impl_(make_owned<Impl>()) {}
Schedule::~Schedule() = default;

void Schedule::add(SystemConfigs configs) {
    KESTROVA_CHECK(!impl_->running, "systems added to a schedule while it runs");
    std::vector<std::uint32_t> path;
    std::vector<SetLabel> sets;
    impl_->add_node(configs, path, sets);
    impl_->dirty = true;
}

void Schedule::configure_set(SetConfig config) {
    auto& n = impl_->named_set(config.set());
    // Conditions add up over repeated calls for the same set, and all of them must hold.
    for (const auto& c : config.conditions()) n.gate.conditions.push_back({c, {}});
    for (SetLabel p : config.parents()) {
        n.parents.push_back(p);
        impl_->named_set(p);
    }
    const Ref self = Ref::of_set(config.set());
    for (const auto& r : config.after_refs()) impl_->constraints.push_back({Impl::to_ref(r), self});
    for (const auto& r : config.before_refs()) impl_->constraints.push_back({self, Impl::to_ref(r)});
    impl_->dirty = true;
}

void Schedule::run(World& world) {
    auto& im = *impl_;
    KESTROVA_CHECK(!im.running, "a schedule was run from inside itself");
    if (im.dirty) im.build();
    ++im.runs;
    im.running = true;
    for (std::uint32_t i : im.order) {
        auto& e = im.entries[i];
        if (!im.gates_pass(world, e)) continue;
        world.run_as_system(e.state, e.fn);
    }
    // Cleared before the commands are applied, so a command that adds systems to this schedule
    // passes the check in `add`.
    im.running = false;
    world.apply_commands();
}

std::size_t Schedule::system_count() const { return impl_->entries.size(); }

}  // namespace kestrova::engine
