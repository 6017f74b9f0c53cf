#include "core/campaign/enemies/enemy_search.hpp"

#include <algorithm>

namespace kestrova::core {

SearchScratch& search_scratch(std::size_t cells) {
    thread_local SearchScratch scratch;
    SearchScratch& s = scratch;
    if (s.seen.size() < cells) s.seen.resize(cells, 0);
    if (s.queue.capacity() < cells) s.queue.reserve(cells);
    if (++s.stamp == 0) {
        // Once in four billion searches the stamps start over.
        std::fill(s.seen.begin(), s.seen.end(), 0);
        s.stamp = 1;
    }
    return s;
}

}  // namespace kestrova::core
