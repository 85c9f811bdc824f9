#pragma once
// The edge between Qt's event dispatch and our handlers. Nothing a handler
// throws may unwind through Qt's frames, so every button and close handler
// runs inside run_handler: a failure is written to standard error as one
// line and the event loop goes on.

#include <exception>
#include <utility>

namespace ui {

// Writes "velmarin: <subject>: <message>" as one line to standard error:
// the program's one way of telling the user that it refused something.
void report_on_standard_error(const char* subject, const char* message) noexcept;

template <typename Handler>
void run_handler(const char* name, Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        report_on_standard_error(name, error.what());
    } catch (...) {
        report_on_standard_error(name, "unknown error");
    }
}

} // namespace ui
