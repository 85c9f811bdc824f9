#include "ui/startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace ui {

namespace {

void print_line(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

QString program_name(int argc, char* argv[])
{
    return argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()
                    : QStringLiteral("velmarin");
}

} // namespace

namespace {

// Qt's own command-line options (QGuiApplication's, QApplication's and the
// X11 plugin's), and whether each takes the next argument as its value. Qt
// reads each with one dash or two.
struct qt_option {
    QLatin1StringView name;
    bool takes_value;
};

constexpr qt_option qt_options[] = {
    {QLatin1StringView("platform"), true},
    {QLatin1StringView("platformpluginpath"), true},
    {QLatin1StringView("platformtheme"), true},
    {QLatin1StringView("plugin"), true},
    {QLatin1StringView("qwindowgeometry"), true},
    {QLatin1StringView("qwindowicon"), true},
    {QLatin1StringView("qwindowtitle"), true},
    {QLatin1StringView("reverse"), false},
    {QLatin1StringView("session"), true},
    {QLatin1StringView("style"), true},
    {QLatin1StringView("stylesheet"), true},
    {QLatin1StringView("widgetcount"), false},
    {QLatin1StringView("testability"), false},
    {QLatin1StringView("display"), true},
    {QLatin1StringView("geometry"), true},
    {QLatin1StringView("title"), true},
    {QLatin1StringView("icon"), true},
    {QLatin1StringView("name"), true},
    {QLatin1StringView("visual"), true},
    {QLatin1StringView("sync"), false},
    {QLatin1StringView("nograb"), false},
    {QLatin1StringView("dograb"), false},
};

// The options Qt also reads as -name=value.
constexpr QLatin1StringView qt_options_with_equals[] = {QLatin1StringView("style"),
                                                        QLatin1StringView("stylesheet"),
                                                        QLatin1StringView("qmljsdebugger")};

constexpr QLatin1StringView own_options[] = {QLatin1StringView("h"), QLatin1StringView("help"),
                                             QLatin1StringView("v"), QLatin1StringView("version")};

// The option's name without its one or two dashes.
QString option_name(const QString& argument)
{
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

const qt_option* find_qt_option(const QString& name)
{
    for (const qt_option& option : qt_options)
        if (name == option.name)
            return &option;
    return nullptr;
}

bool is_qt_option_with_equals(const QString& name)
{
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return false;
    const QStringView before = QStringView(name).first(equals);
    return std::any_of(std::begin(qt_options_with_equals), std::end(qt_options_with_equals),
                       [&](QLatin1StringView option) { return before == option; });
}

bool is_own_option(const QString& name)
{
    return std::any_of(std::begin(own_options), std::end(own_options),
                       [&](QLatin1StringView option) { return name == option; });
}

// A word that reads as a number: a year typed where the window wants it.
bool looks_like_number(const QString& argument)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+$"));
    return number.match(argument).hasMatch();
}

} // namespace

std::optional<QString> refused_argument_line(const QStringList& arguments)
{
    const QString name =
        arguments.isEmpty() ? QStringLiteral("velmarin") : QFileInfo(arguments.first()).fileName();
    const auto refusal = [&](const QString& problem) {
        return QStringLiteral("%1: %2 (see %1 --help)").arg(name, problem);
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A year or month typed here, or any other word.
        if (looks_like_number(argument) || !argument.startsWith(QLatin1Char('-'))
            || argument.size() < 2)
            return refusal(QStringLiteral("unexpected argument \"%1\"; type the year and month "
                                          "into the window")
                               .arg(argument));
        const QString option = option_name(argument);
        if (is_own_option(option) || is_qt_option_with_equals(option))
            continue;
        const qt_option* known = find_qt_option(option);
        if (!known)
            return refusal(QStringLiteral("unknown option \"%1\"").arg(argument));
        if (known->takes_value && ++i == arguments.size())
            return refusal(QStringLiteral("option \"%1\" needs a value").arg(argument));
    }
    return std::nullopt;
}

std::optional<int> answer_command_line(int argc, char* argv[])
{
    QCommandLineParser parser;
    // "-reverse" is one of Qt's options, not -r -e -v ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Shows a month of the proleptic Gregorian calendar with the sexagenary (干支)\n"
        "names of the year and of every day, in Japanese. Type a year (astronomical:\n"
        "0 is 1 BC, -1 is 2 BC; from -4712 up) and a month (1 to 12) into the window\n"
        "and press Show Calendar. The program takes no other arguments.\n"
        "\n"
        "Qt's own options also work: -platform NAME (xcb for X11, wayland),\n"
        "-platformpluginpath PATH, -platformtheme NAME, -plugin NAME,\n"
        "-qwindowgeometry GEOMETRY, -qwindowicon FILE, -qwindowtitle TITLE,\n"
        "-reverse, -session ID, -style NAME, -stylesheet FILE, -widgetcount,\n"
        "-testability, -qmljsdebugger=PORT; on X11 also -display NAME,\n"
        "-geometry GEOMETRY, -title TITLE, -icon FILE, -name NAME, -visual ID,\n"
        "-sync, -nograb and -dograb."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Display this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Display version information and exit."));
    parser.addOption(help);
    parser.addOption(version);

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Qt's own options are unknown here; Qt takes them once it starts.
    (void)parser.parse(arguments);

    const QString name = program_name(argc, argv);
    if (parser.isSet(help)) {
        // Without a QCoreApplication the parser cannot name the program.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), name);
        std::fputs(text.toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
        return EXIT_SUCCESS;
    }
    if (parser.isSet(version)) {
        print_line(stdout, name + QLatin1Char(' ') + QCoreApplication::applicationVersion());
        return EXIT_SUCCESS;
    }
    if (const auto refusal = refused_argument_line(arguments)) {
        print_line(stderr, *refusal);
        return 2;
    }
    return std::nullopt;
}

namespace {

// What Qt said while the display was being opened, to be said again once
// it is open. The context's strings are copied: Qt's may not outlive the call.
struct held_message {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QMutex held_mutex;
std::vector<held_message> held_messages;
QtMessageHandler previous_handler = nullptr;

// A Qt platform plugin as Debian installs it: the name -platform takes, the
// files that bring it, and the package they come in.
struct known_plugin {
    QLatin1StringView name;
    QLatin1StringView files[2]; // the second may be empty
    QLatin1StringView package;
};

const known_plugin known_plugins[] = {
    {QLatin1StringView("wayland"),
     {QLatin1StringView("libqwayland-generic.so"), QLatin1StringView("libqwayland-egl.so")},
     QLatin1StringView("qt6-wayland")},
    {QLatin1StringView("wayland-egl"),
     {QLatin1StringView("libqwayland-egl.so")},
     QLatin1StringView("qt6-wayland")},
    {QLatin1StringView("xcb"), {QLatin1StringView("libqxcb.so")}, QLatin1StringView("libqt6gui6")},
    {QLatin1StringView("offscreen"),
     {QLatin1StringView("libqoffscreen.so")},
     QLatin1StringView("libqt6gui6")},
    {QLatin1StringView("minimal"),
     {QLatin1StringView("libqminimal.so")},
     QLatin1StringView("libqt6gui6")},
    {QLatin1StringView("linuxfb"),
     {QLatin1StringView("libqlinuxfb.so")},
     QLatin1StringView("libqt6gui6")},
    {QLatin1StringView("eglfs"),
     {QLatin1StringView("libqeglfs.so")},
     QLatin1StringView("libqt6opengl6")},
    {QLatin1StringView("minimalegl"),
     {QLatin1StringView("libqminimalegl.so")},
     QLatin1StringView("libqt6opengl6")},
    {QLatin1StringView("vnc"),
     {QLatin1StringView("libqvnc.so")},
     QLatin1StringView("qt6-qpa-plugins")},
};

const known_plugin* find_known_plugin(const QString& name)
{
    for (const known_plugin& plugin : known_plugins)
        if (name == plugin.name)
            return &plugin;
    return nullptr;
}

bool installed(const known_plugin& plugin, const QStringList& installed_files)
{
    return std::any_of(
        std::begin(plugin.files), std::end(plugin.files),
        [&](QLatin1StringView file) { return !file.isEmpty() && installed_files.contains(file); });
}

// The first capture of pattern in any of Qt's lines, or nothing.
std::optional<QString> first_capture(const QStringList& lines, const QString& pattern)
{
    const QRegularExpression expression(pattern);
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = expression.match(line);
        if (match.hasMatch())
            return match.captured(1);
    }
    return std::nullopt;
}

QString unknown_platform(const QString& name, const QStringList& lines)
{
    QStringList available =
        first_capture(lines, QStringLiteral("Available platform plugins are: (.*?)\\.?$"))
            .value_or(QString())
            .split(QStringLiteral(", "), Qt::SkipEmptyParts);
    if (available.isEmpty())
        return QStringLiteral("there is no Qt platform plugin \"%1\"").arg(name);
    available.sort();
    return QStringLiteral("there is no Qt platform plugin \"%1\"; the available ones are %2")
        .arg(name, available.join(QStringLiteral(", ")));
}

} // namespace

QString platform_failure_line(const platform_failure& failure)
{
    const QStringList& lines = failure.qt_lines;
    QString what;
    const auto not_found =
        first_capture(lines, QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    const auto x11_unanswered =
        first_capture(lines, QStringLiteral("could not connect to display ?(.*)$"));
    const bool wayland_unanswered =
        first_capture(lines, QStringLiteral("(Failed to create wl_display)")).has_value();
    const auto not_started = first_capture(
        lines, QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\".* even though"));
    const QString wayland_socket =
        failure.wayland_display.isEmpty() ? QStringLiteral("wayland-0") : failure.wayland_display;
    if (not_found) {
        const known_plugin* plugin = find_known_plugin(*not_found);
        if (plugin && !installed(*plugin, failure.installed_plugins))
            what = QStringLiteral("the Qt platform plugin \"%1\" is not installed (install the "
                                  "Debian package %2)")
                       .arg(*not_found, plugin->package);
        else
            what = unknown_platform(*not_found, lines);
    } else if (wayland_unanswered) {
        // Qt tries Wayland first when it has a socket, X11 after it.
        what = QStringLiteral("no Wayland compositor answers on the socket \"%1\"; run it "
                              "inside a desktop session")
                   .arg(wayland_socket);
    } else if (x11_unanswered && x11_unanswered->isEmpty() && failure.x11_display.isEmpty()) {
        what = failure.wayland_display.isEmpty()
            ? QStringLiteral("no display to open (DISPLAY and WAYLAND_DISPLAY are not "
                             "set); run it inside a desktop session")
            : QStringLiteral("no X11 display to open (DISPLAY is not set) for the xcb "
                             "platform; leave out -platform xcb or QT_QPA_PLATFORM=xcb "
                             "to use Wayland");
    } else if (x11_unanswered) {
        const QString display = x11_unanswered->isEmpty() ? failure.x11_display : *x11_unanswered;
        what = QStringLiteral("no X server answers on the display \"%1\"; run it inside a "
                              "desktop session")
                   .arg(display);
    } else if (not_started) {
        what = QStringLiteral("the Qt platform plugin \"%1\" could not start").arg(*not_started);
    } else {
        what = QStringLiteral("Qt could not start a platform plugin");
    }
    return QStringLiteral("velmarin: ") + what;
}

namespace {

QString qt_line(const QByteArray& category, const QString& text)
{
    if (category.isEmpty() || category == "default")
        return text;
    return QString::fromLatin1(category) + QLatin1String(": ") + text;
}

QStringList installed_platform_plugins()
{
    const QDir folder(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1String("/platforms"));
    return folder.entryList(QDir::Files);
}

// Qt's fatal text advises reinstalling; only its list of plugins is worth
// passing on.
QStringList useful_fatal_lines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1String("Available platform plugins")))
            lines.append(line);
    return lines;
}

void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt aborts when this returns: say it our way and leave politely.
        platform_failure failure;
        {
            const QMutexLocker lock(&held_mutex);
            for (const held_message& message : held_messages)
                failure.qt_lines.append(qt_line(message.category, message.text));
        }
        failure.qt_lines.append(useful_fatal_lines(text));
        failure.installed_plugins = installed_platform_plugins();
        failure.x11_display = qEnvironmentVariable("DISPLAY");
        failure.wayland_display = qEnvironmentVariable("WAYLAND_DISPLAY");
        print_line(stderr, platform_failure_line(failure));
        // Qt's own words, for whoever needs more than the one line.
        for (const QString& line : std::as_const(failure.qt_lines))
            print_line(stderr, QStringLiteral("  Qt: ") + line);
        std::_Exit(EXIT_FAILURE);
    }
    const QMutexLocker lock(&held_mutex);
    held_messages.push_back(
        {type, context.file, context.function, context.category, context.line, text});
}

} // namespace

display_guard::display_guard() { previous_handler = qInstallMessageHandler(hold_message); }

display_guard::~display_guard() { release(); }

void display_guard::release()
{
    if (!previous_handler)
        return; // released already
    qInstallMessageHandler(std::exchange(previous_handler, nullptr));
    const QMutexLocker lock(&held_mutex);
    for (const held_message& message : held_messages) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held_messages.clear();
}

} // namespace ui
