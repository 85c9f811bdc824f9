#pragma once
// The edge between Qt's event dispatch and our handlers. Nothing a handler
// throws may unwind through Qt's frames, so every button and close handler
// runs inside run_handler: a failure is written to standard error as one
// line and the event loop goes on.

#include <exception>
#include <utility>

namespace ui {

void report_failed_callback(const char* handler, const char* message) noexcept;

template <typename Handler>
void run_handler(const char* name, Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        report_failed_callback(name, error.what());
    } catch (...) {
        report_failed_callback(name, "unknown error");
    }
}

} // namespace ui
