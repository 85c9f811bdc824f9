#pragma once
// What is worked out for a year, kept once worked out: a cache that only
// saves work. A map's elements stay where they are, so what it hands out
// stays valid as other years are added.

#include <map>
#include <mutex>

namespace almanac {

template <typename T>
class year_cache {
public:
    const T& get(int year, T (*compute)(int))
    {
        const std::lock_guard lock(mutex_);
        auto found = values_.find(year);
        if (found == values_.end())
            found = values_.emplace(year, compute(year)).first;
        return found->second;
    }

private:
    std::mutex mutex_;
    std::map<int, T> values_;
};

} // namespace almanac
