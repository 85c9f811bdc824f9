#pragma once
// What happens before the window exists: the command line, opening the
// display, and the checks that tell a user why the window would be wrong.

#include <QStringList>

#include <optional>

namespace ui {

// The command line, judged before anything needs a display. --help and
// --version are answered; Qt's own options (-platform NAME, -style NAME,
// -reverse, ...) are left for Qt; anything else is refused with one line on
// standard error and exit status 2, since the program takes no arguments.
// Returns the exit status when the program should end here.
std::optional<int> answer_command_line(int argc, char* argv[]);

// The refusal for a command line (arguments[0] is the program), or nothing
// when every argument is --help, --version or one of Qt's own options.
std::optional<QString> refused_argument_line(const QStringList& arguments);

// What is known when Qt gives up starting its platform plugin.
struct platform_failure {
    QStringList qt_lines;          // what Qt said, in order, as it prints it
    QStringList installed_plugins; // file names in Qt's platforms folder
    QString x11_display;           // DISPLAY
    QString wayland_display;       // WAYLAND_DISPLAY
};

// The one line that names the cause, judged from Qt's own words: no display
// at all, a display or socket nobody answers, a plugin that is not
// installed (with the Debian package that brings it), or a platform name
// Qt does not know (with the ones it has).
QString platform_failure_line(const platform_failure& failure);

// Holds back what Qt says while the QApplication opens the display. When Qt
// gives up there, it would print its advice to reinstall and abort with a
// core dump; instead one line says what is wrong, Qt's own lines follow it,
// and the program exits with status 1. release() hands the held messages on
// and restores the handler.
class display_guard {
public:
    display_guard();
    ~display_guard();
    display_guard(const display_guard&) = delete;
    display_guard& operator=(const display_guard&) = delete;

    void release();
};

} // namespace ui
