#pragma once
// What happens before the window exists: the command line, opening the
// display, and the checks that tell a user why the window would be wrong.

#include <QStringList>

#include <optional>

namespace ui {

// --help and --version, answered before anything needs a display. Returns
// the exit status when the command line asked for one of them; otherwise
// nothing, and the arguments are left for Qt (-platform, -style, ...).
std::optional<int> answer_command_line(int argc, char* argv[]);

// The arguments Qt left after taking its own. The program takes none, so a
// word or a --option here is refused with one line and exit status 2. Qt
// reads some single-dash X11 options without removing them; those pass.
std::optional<int> refuse_leftover_arguments(const QStringList& arguments);

// Holds back what Qt says while the QApplication opens the display. When Qt
// gives up there, it would print its advice to reinstall and abort with a
// core dump; instead one line says what is wrong and the program exits with
// status 1. release() hands the held messages on and restores the handler.
class display_guard {
public:
    display_guard();
    ~display_guard();
    display_guard(const display_guard&) = delete;
    display_guard& operator=(const display_guard&) = delete;

    void release();
};

} // namespace ui
