#include "ui/startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>
#include <cstdlib>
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

std::optional<int> answer_command_line(int argc, char* argv[])
{
    QCommandLineParser parser;
    // "-reverse" is one of Qt's options, not -r -e -v ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Shows a month of the proleptic Gregorian calendar with the sexagenary (干支)\n"
        "names of the year and of every day, in Japanese. Type a year (astronomical:\n"
        "0 is 1 BC, -1 is 2 BC; from -4712 up) and a month (1 to 12) into the window\n"
        "and press Show Calendar.\n"
        "\n"
        "Qt's standard options, such as -platform NAME and -style NAME, also work."));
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
    return std::nullopt;
}

std::optional<int> refuse_leftover_arguments(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        QString problem;
        if (argument.startsWith(QLatin1String("--")))
            problem = QStringLiteral("unknown option \"%1\"").arg(argument);
        else if (!argument.startsWith(QLatin1Char('-')))
            problem = QStringLiteral("unexpected argument \"%1\"; type the year and month into "
                                     "the window")
                          .arg(argument);
        if (!problem.isEmpty()) {
            // The loop starts past the program's own name, so there is one.
            print_line(stderr,
                       QStringLiteral("%1: %2 (see %1 --help)")
                           .arg(QFileInfo(arguments.first()).fileName(), problem));
            return 2;
        }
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

QString no_display_line()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QString what;
    if (!platform.isEmpty())
        what = QStringLiteral("cannot open a window on the \"%1\" platform")
                   .arg(QString::fromLocal8Bit(platform));
    else if (display.isEmpty() && wayland.isEmpty())
        what = QStringLiteral("no display to open (DISPLAY and WAYLAND_DISPLAY are not set)");
    else
        what = QStringLiteral("cannot open the display \"%1\"")
                   .arg(QString::fromLocal8Bit(display.isEmpty() ? wayland : display));
    return QStringLiteral("velmarin: %1; run it inside a desktop session").arg(what);
}

void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt aborts when this returns: say it our way and leave politely.
        print_line(stderr, no_display_line());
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
