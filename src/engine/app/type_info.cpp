#include "engine/app/type_info.hpp"

#include <deque>
#include <mutex>
#include <string>

namespace kestrova::engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::deque<std::string> names;  // a deque keeps handed-out views valid
};

Registry& registry() {
    static Registry r;
    return r;
}

// Pulls "T" out of "... [with T = ns::Type]" (gcc) or "... [T = ns::Type]"
// (clang), and drops our own namespace prefixes, which every name shares.
std::string clean_name(std::string_view signature) {
    std::string_view s = signature;
    if (auto at = s.find("T = "); at != std::string_view::npos) s.remove_prefix(at + 4);
    if (auto end = s.find_first_of(";]"); end != std::string_view::npos) s = s.substr(0, end);
    std::string name(s);
    for (std::string_view prefix : {"kestrova::client::", "kestrova::engine::", "kestrova::core::", "kestrova::"}) {
        for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
            name.erase(at, prefix.size());
    }
    return name;
}

}  // namespace

namespace detail {
TypeId register_type(const char* signature) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.names.push_back(clean_name(signature));
    return static_cast<TypeId>(r.names.size() - 1);
}
}  // namespace detail

const char* type_name(TypeId id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (id >= r.names.size()) return "<unknown type>";
    return r.names[id].c_str();
}

}  // namespace kestrova::engine
