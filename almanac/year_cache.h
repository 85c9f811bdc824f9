#pragma once
// What is worked out for a year, kept once worked out: a cache that only
// saves work. A map's elements stay where they are, so what it hands out
// stays valid as other years are added.
//
// The lock guards the map alone and is never held while a year is worked
// out, so one cache's computation may ask another cache (the year's events
// ask for the solar terms of the years either side) without any order of
// locks to keep. Two threads asking for the same new year may both work it
// out; the first to finish is kept and the other's result dropped, which
// costs time but never changes an answer, as the computations are pure.

#include <map>
#include <mutex>
#include <utility>

namespace almanac {

template <typename T>
class year_cache {
public:
    const T& get(int year, T (*compute)(int))
    {
        {
            const std::lock_guard lock(mutex_);
            const auto found = values_.find(year);
            if (found != values_.end())
                return found->second;
        }
        T value = compute(year);
        const std::lock_guard lock(mutex_);
        return values_.try_emplace(year, std::move(value)).first->second;
    }

private:
    std::mutex mutex_;
    std::map<int, T> values_;
};

} // namespace almanac
