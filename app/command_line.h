#pragma once
// The command line, judged before anything needs a display. The program
// takes no arguments of its own beyond --help and --version; Qt's options
// (-platform NAME, -style NAME, -reverse, ...) are left for Qt. One table of
// the options accepted decides both what is taken and what --help lists.

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// What the command line comes to: go on and open the window, or end here
// with `status` after printing `standard_output` and `standard_error`.
struct command_line_answer {
    std::optional<int> status; // none: go on
    QString standard_output;
    QString standard_error;
};

// arguments[0] is the program. Any word or option outside the table is
// refused with one line and status 2, wherever --help or --version stands;
// otherwise --help prints the help and --version the version, status 0.
command_line_answer answer_command_line(const QStringList& arguments, const QString& version);

// The help text, made from the table. `program` names the command.
QString help_text(const QString& program);

// The arguments as the C library hands them over, in the locale's encoding.
QStringList arguments_of(int argc, char* argv[]);

// Prints the answer; returns its status.
std::optional<int> print(const command_line_answer& answer);

} // namespace app
