#pragma once
// Opening the display: when Qt gives up there, the lines that tell a user why.

#include <QString>
#include <QStringList>

namespace app {

// What is known when Qt gives up starting its platform plugin.
struct platform_failure {
    QStringList qt_lines;          // what Qt said, in order, as it prints it
    QStringList installed_plugins; // file names in Qt's platforms folder
    QString x11_display;           // DISPLAY
    QString wayland_display;       // WAYLAND_DISPLAY
};

// The lines for standard error. The first names the cause, judged from Qt's
// own words: no display at all, a display or socket nobody answers, a
// plugin that is not installed (with the Debian package that brings it), or
// a platform name Qt does not know (with the ones it has). Qt's own lines
// follow it, indented after "Qt:", for whoever needs more than a judgement;
// with no display at all the first line is certain and stands alone.
QStringList platform_failure_lines(const platform_failure& failure);

// Holds back what Qt says while the QApplication opens the display. When Qt
// gives up there, it would print its advice to reinstall and abort with a
// core dump; instead the lines above are printed and the program exits with
// status 1. release() hands the held messages on and restores the handler.
class display_guard {
public:
    display_guard();
    ~display_guard();
    display_guard(const display_guard&) = delete;
    display_guard& operator=(const display_guard&) = delete;

    void release();
};

} // namespace app
