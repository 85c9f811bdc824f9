#include "ui/failed_callback.h"

#include <cstdio>

namespace ui {

void report_failed_callback(const char* handler, const char* message) noexcept
{
    std::fprintf(stderr, "velmarin: %s: %s\n", handler, message);
    std::fflush(stderr);
}

} // namespace ui
