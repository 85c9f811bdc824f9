#include "app/command_line.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace app {

namespace {

enum class option_kind { help, version, qt };

// Qt reads its options with one dash or two; "-name=value" only where
// `value` is written after '='.
struct accepted_option {
    QLatin1StringView name;
    option_kind kind;
    QLatin1StringView value = {}; // its name in the help, empty when it takes none
    bool after_equals = false;    // -name=VALUE rather than -name VALUE
    bool x11_only = false;        // the X11 platform's own
};

using namespace Qt::Literals::StringLiterals;

constexpr accepted_option accepted_options[] = {
    {"help"_L1, option_kind::help},
    {"h"_L1, option_kind::help},
    {"version"_L1, option_kind::version},
    {"v"_L1, option_kind::version},
    {"platform"_L1, option_kind::qt, "NAME"_L1},
    {"platformpluginpath"_L1, option_kind::qt, "PATH"_L1},
    {"platformtheme"_L1, option_kind::qt, "NAME"_L1},
    {"plugin"_L1, option_kind::qt, "NAME"_L1},
    {"qwindowgeometry"_L1, option_kind::qt, "GEOMETRY"_L1},
    {"qwindowicon"_L1, option_kind::qt, "FILE"_L1},
    {"qwindowtitle"_L1, option_kind::qt, "TITLE"_L1},
    {"reverse"_L1, option_kind::qt},
    {"session"_L1, option_kind::qt, "ID"_L1},
    {"style"_L1, option_kind::qt, "NAME"_L1},
    {"stylesheet"_L1, option_kind::qt, "FILE"_L1},
    {"widgetcount"_L1, option_kind::qt},
    {"testability"_L1, option_kind::qt},
    {"qmljsdebugger"_L1, option_kind::qt, "PORT"_L1, true},
    {"display"_L1, option_kind::qt, "NAME"_L1, false, true},
    {"geometry"_L1, option_kind::qt, "GEOMETRY"_L1, false, true},
    {"title"_L1, option_kind::qt, "TITLE"_L1, false, true},
    {"icon"_L1, option_kind::qt, "FILE"_L1, false, true},
    {"name"_L1, option_kind::qt, "NAME"_L1, false, true},
    {"visual"_L1, option_kind::qt, "ID"_L1, false, true},
    {"sync"_L1, option_kind::qt, {}, false, true},
    {"nograb"_L1, option_kind::qt, {}, false, true},
    {"dograb"_L1, option_kind::qt, {}, false, true},
};

// Qt also reads these two as -name=VALUE.
constexpr QLatin1StringView also_after_equals[] = {"style"_L1, "stylesheet"_L1};

const accepted_option* find_option(QStringView name)
{
    for (const accepted_option& option : accepted_options)
        if (name == option.name)
            return &option;
    return nullptr;
}

// The option an "-name=value" argument names, when it may be written so.
const accepted_option* find_option_with_equals(QStringView name)
{
    const qsizetype equals = name.indexOf(u'=');
    if (equals <= 0)
        return nullptr;
    const QStringView before = name.first(equals);
    const accepted_option* option = find_option(before);
    if (!option)
        return nullptr;
    if (option->after_equals)
        return option;
    for (QLatin1StringView also : also_after_equals)
        if (before == also)
            return option;
    return nullptr;
}

// A word that reads as a number: a year typed where the window wants it.
bool looks_like_number(const QString& argument)
{
    static const QRegularExpression number(u"^[+-]?\\d+$"_s);
    return number.match(argument).hasMatch();
}

QString program_name(const QStringList& arguments)
{
    return arguments.isEmpty() ? u"velmarin"_s : QFileInfo(arguments.first()).fileName();
}

QString spelled(const accepted_option& option)
{
    QString text = u'-' + QString(option.name);
    if (!option.value.isEmpty())
        text += (option.after_equals ? u'=' : u' ') + QString(option.value);
    return text;
}

// Words joined by ", " into lines of at most 78 columns, each indented by two.
QString wrapped(const QStringList& words)
{
    QString text, line;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString word = words.at(i) + (i + 1 < words.size() ? u","_s : QString());
        if (!line.isEmpty() && 2 + line.size() + 1 + word.size() > 78) {
            text += u"  "_s + line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : u" "_s) + word;
    }
    return line.isEmpty() ? text : text + u"  "_s + line + u'\n';
}

QStringList qt_options(bool x11_only)
{
    QStringList options;
    for (const accepted_option& option : accepted_options)
        if (option.kind == option_kind::qt && option.x11_only == x11_only)
            options.append(spelled(option));
    return options;
}

} // namespace

QString help_text(const QString& program)
{
    return u"Usage: %1 [options]\n"
           "Shows a month of the proleptic Gregorian calendar with the sexagenary (干支)\n"
           "names of the year and of every day, in Japanese. Type a year (astronomical:\n"
           "0 is 1 BC, -1 is 2 BC; from -4712 up) and a month (1 to 12) into the window\n"
           "and press Show Calendar. The program takes no other arguments.\n"
           "\n"
           "Options:\n"
           "  -h, --help     Display this help and exit.\n"
           "  -v, --version  Display version information and exit.\n"
           "\n"
           "Qt's own options, read by Qt (-platform xcb for X11, -platform wayland):\n"_s.arg(
               program)
        + wrapped(qt_options(false)) + u"and on X11:\n"_s + wrapped(qt_options(true));
}

command_line_answer answer_command_line(const QStringList& arguments, const QString& version)
{
    const QString program = program_name(arguments);
    const auto refusal = [&](const QString& problem) {
        return command_line_answer{2, {}, u"%1: %2 (see %1 --help)\n"_s.arg(program, problem)};
    };
    bool help = false;
    bool show_version = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A year or month typed here, or any other word.
        if (looks_like_number(argument) || !argument.startsWith(u'-') || argument.size() < 2)
            return refusal(
                u"unexpected argument \"%1\"; type the year and month into the window"_s.arg(
                    argument));
        const QStringView name = QStringView(argument).sliced(argument.startsWith(u"--") ? 2 : 1);
        if (find_option_with_equals(name))
            continue;
        const accepted_option* option = find_option(name);
        if (!option || option->after_equals)
            return refusal(u"unknown option \"%1\""_s.arg(argument));
        help = help || option->kind == option_kind::help;
        show_version = show_version || option->kind == option_kind::version;
        if (!option->value.isEmpty() && ++i == arguments.size())
            return refusal(u"option \"%1\" needs a value"_s.arg(argument));
    }
    if (help)
        return {0, help_text(program), {}};
    if (show_version)
        return {0, program + u' ' + version + u'\n', {}};
    return {};
}

QStringList arguments_of(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::optional<int> print(const command_line_answer& answer)
{
    std::fputs(answer.standard_output.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    std::fputs(answer.standard_error.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    return answer.status;
}

} // namespace app
