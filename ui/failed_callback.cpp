#include "ui/failed_callback.h"

#include <cstdio>

namespace ui {

void report_on_standard_error(const char* subject, const char* message) noexcept
{
    std::fprintf(stderr, "velmarin: %s: %s\n", subject, message);
    std::fflush(stderr);
}

} // namespace ui
