// The one line the program says before its window exists: the refusal of an
// argument it does not take, and the cause when Qt cannot start its platform,
// judged from Qt's own messages as Qt 6.4 words them.

#include "support/qt_printers.h"
#include "support/text.h"

#include "app/command_line.h"
#include "app/fonts.h"
#include "app/platform_failure.h"
#include "page/field_conversion.h"
#include "page/value_error.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <optional>

namespace {

using testing_support::str;

struct argument_case {
    QStringList arguments;     // after the program's name
    std::optional<int> status; // none: the window opens
    QString standard_error = {};
};

// The messages the manual page's DIAGNOSTICS lists, each as a pattern: an
// entry is a .B line (all of it as written) or a .BI line (written and
// italic parts alternating, an italic part standing for any text).
QList<QRegularExpression> manual_page_messages()
{
    QFile file(QStringLiteral(VELMARIN_SOURCE_DIR "/data/velmarin.1"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    const qsizetype start = page.indexOf(QStringLiteral("\n.SH DIAGNOSTICS\n"));
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + 1);
    EXPECT_GE(start, 0);
    const QRegularExpression argument(QStringLiteral(R"re("((?:[^"]|"")*)"|(\S+))re"));
    QList<QRegularExpression> messages;
    for (const QString& line : page.mid(start, end - start).split(u'\n')) {
        const bool alternating = line.startsWith(QStringLiteral(".BI "));
        if (!alternating && !line.startsWith(QStringLiteral(".B ")))
            continue;
        QString pattern;
        bool written = true;
        for (const QRegularExpressionMatch& match : argument.globalMatch(line.mid(3))) {
            QString text = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
            text.replace(QStringLiteral("\"\""), QStringLiteral("\""))
                .replace(QStringLiteral("\\-"), QStringLiteral("-"));
            if (!alternating && !pattern.isEmpty())
                pattern += QRegularExpression::escape(QStringLiteral(" "));
            pattern += written ? QRegularExpression::escape(text) : QStringLiteral(".+");
            written = !alternating || !written;
        }
        if (pattern.startsWith(QRegularExpression::escape(QStringLiteral("velmarin:"))))
            messages.append(QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
    }
    return messages;
}

testing::AssertionResult in_manual_page(const QString& line)
{
    static const QList<QRegularExpression> messages = manual_page_messages();
    for (const QRegularExpression& message : messages)
        if (message.match(line).hasMatch())
            return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the manual page's DIAGNOSTICS does not list "
                                       << str(line) << " among " << messages.size() << " messages";
}

TEST(AnswerCommandLine, TakesQtsOptionsAndRefusesEverythingElse)
{
    const QString into_window = QStringLiteral("; type the year and month into the window");
    const auto refused = [](const QString& problem) {
        return QStringLiteral("velmarin: %1 (see velmarin --help)\n").arg(problem);
    };
    const argument_case cases[] = {
        {{}, std::nullopt},
        {{"-platform", "xcb", "-reverse", "-style", "Windows"}, std::nullopt},
        {{"--platform", "wayland"}, std::nullopt},
        {{"-style=Fusion", "-stylesheet=a.qss", "-qmljsdebugger=port:1234"}, std::nullopt},
        {{"-display", ":0", "-geometry", "100x100+5+5", "-sync", "-nograb", "-dograb"},
         std::nullopt},
        {{"-qwindowtitle", "2024"}, std::nullopt}, // a value, not a word
        {{"-qwindowtitle", "--help"}, std::nullopt},
        {{"-h"}, 0},
        {{"--version"}, 0},
        {{"-platform", "xcb", "-reverse", "--help"}, 0},
        {{"2024"}, 2, refused(QStringLiteral("unexpected argument \"2024\"") + into_window)},
        {{"2024", "1"}, 2, refused(QStringLiteral("unexpected argument \"2024\"") + into_window)},
        {{"-4712"}, 2, refused(QStringLiteral("unexpected argument \"-4712\"") + into_window)},
        {{"+5"}, 2, refused(QStringLiteral("unexpected argument \"+5\"") + into_window)},
        {{"-"}, 2, refused(QStringLiteral("unexpected argument \"-\"") + into_window)},
        // A stray word is refused wherever --help or --version stands.
        {{"--help", "extra"},
         2,
         refused(QStringLiteral("unexpected argument \"extra\"") + into_window)},
        {{"extra", "--help"},
         2,
         refused(QStringLiteral("unexpected argument \"extra\"") + into_window)},
        {{"-v", "2024"}, 2, refused(QStringLiteral("unexpected argument \"2024\"") + into_window)},
        {{"-h", "--bogus"}, 2, refused(QStringLiteral("unknown option \"--bogus\""))},
        {{"-x"}, 2, refused(QStringLiteral("unknown option \"-x\""))},
        {{"-bogus"}, 2, refused(QStringLiteral("unknown option \"-bogus\""))},
        {{"--bogus"}, 2, refused(QStringLiteral("unknown option \"--bogus\""))},
        {{"--year=2024"}, 2, refused(QStringLiteral("unknown option \"--year=2024\""))},
        {{"-platform=xcb"}, 2, refused(QStringLiteral("unknown option \"-platform=xcb\""))},
        {{"-qmljsdebugger"}, 2, refused(QStringLiteral("unknown option \"-qmljsdebugger\""))},
        {{"-reverse", "-platform"},
         2,
         refused(QStringLiteral("option \"-platform\" needs a value"))},
    };
    for (const argument_case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const app::command_line_answer answer =
            app::answer_command_line(QStringList{QStringLiteral("/usr/bin/velmarin")} + c.arguments,
                                     QStringLiteral("1.2.3"));
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.standard_error, c.standard_error);
        EXPECT_EQ(answer.standard_output.isEmpty(), c.status != 0);
        if (!answer.standard_error.isEmpty()) {
            EXPECT_TRUE(in_manual_page(answer.standard_error.chopped(1)));
        }
    }
}

// Every spelling of --help, beside Qt's options or --version, prints the
// same help: named by the command as it was called, with the program's own
// options, and laid out for an 80-column terminal.
TEST(AnswerCommandLine, HelpAndVersionPrintTheirText)
{
    const auto output = [](const QString& program, const QStringList& options) {
        return app::answer_command_line(QStringList{program} + options, QStringLiteral("1.2.3"))
            .standard_output;
    };
    const QString program = QStringLiteral("/usr/bin/velmarin");
    EXPECT_EQ(output(program, {"--version"}), QStringLiteral("velmarin 1.2.3\n"));
    EXPECT_EQ(output(program, {"-v"}), QStringLiteral("velmarin 1.2.3\n"));

    const QString help = output(program, {"--help"});
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: velmarin [options]\n"))) << str(help);
    for (const char* line : {"\n  -h, --help ", "\n  -v, --version ", "\n  -platform NAME,"})
        EXPECT_TRUE(help.contains(QLatin1String(line))) << line;
    EXPECT_TRUE(help.endsWith(u'\n'));
    for (const QString& line : help.split(u'\n'))
        EXPECT_LE(line.size(), 80) << str(line);
    for (const QStringList& options :
         {QStringList{"-h"}, QStringList{"-help"}, QStringList{"-platform", "xcb", "--help"},
          QStringList{"--version", "-h"}, QStringList{"-h", "-v"}})
        EXPECT_EQ(output(program, options), help) << str(options.join(u' '));

    EXPECT_TRUE(output(QStringLiteral("./build/velmarin-dev"), {"-h"})
                    .startsWith(QStringLiteral("Usage: velmarin-dev [options]\n")));
}

// Every option the help names is one the command line takes, with the value
// it shows; and the help names the ones a user reaches for.
TEST(AnswerCommandLine, TakesEveryOptionTheHelpNames)
{
    const QString help = app::help_text(QStringLiteral("velmarin"));
    const QRegularExpression listed(QStringLiteral("(?:^|[ (])(--?[a-z]+)([ =])?([A-Za-z]+)?"),
                                    QRegularExpression::MultilineOption);
    QStringList names;
    for (const QRegularExpressionMatch& match : listed.globalMatch(help)) {
        QStringList arguments{QStringLiteral("velmarin"), match.captured(1)};
        if (match.captured(2) == QLatin1String("="))
            arguments.last() += QStringLiteral("=x");
        else if (!match.captured(3).isEmpty())
            arguments.append(QStringLiteral("x"));
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_NE(app::answer_command_line(arguments, QStringLiteral("1")).status, 2);
        names.append(match.captured(1));
    }
    for (const char* needed : {"-h", "--help", "-v", "--version", "-platform", "-style", "-reverse",
                               "-qmljsdebugger", "-display", "-sync", "-dograb"})
        EXPECT_TRUE(names.contains(QLatin1String(needed))) << needed;
}

// Qt's lines as Qt 6.4 prints them in each case, with what Debian installs.
const QStringList all_plugins{"libqeglfs.so",      "libqlinuxfb.so",     "libqminimal.so",
                              "libqminimalegl.so", "libqoffscreen.so",   "libqvkkhrdisplay.so",
                              "libqvnc.so",        "libqwayland-egl.so", "libqwayland-generic.so",
                              "libqxcb.so"};
const QStringList without_wayland{"libqeglfs.so",      "libqlinuxfb.so",   "libqminimal.so",
                                  "libqminimalegl.so", "libqoffscreen.so", "libqvkkhrdisplay.so",
                                  "libqvnc.so",        "libqxcb.so"};
const QString available_without_wayland = QStringLiteral(
    "Available platform plugins are: eglfs, linuxfb, minimal, minimalegl, offscreen, "
    "vkkhrdisplay, vnc, xcb.");
const QString xcb_not_loaded =
    QStringLiteral("qt.qpa.plugin: Could not load the Qt platform plugin \"xcb\" in \"\" even "
                   "though it was found.");

struct failure_case {
    const char* what;
    app::platform_failure failure;
    QString line;
};

TEST(PlatformFailureLine, NamesTheCauseFromQtsOwnWords)
{
    const failure_case cases[] = {
        {"no display at all",
         {{"qt.qpa.xcb: could not connect to display ", xcb_not_loaded}, all_plugins, "", ""},
         "velmarin: no display to open (DISPLAY and WAYLAND_DISPLAY are not set); run it inside "
         "a desktop session"},
        {"an X display nobody answers",
         {{"qt.qpa.xcb: could not connect to display :93", xcb_not_loaded}, all_plugins, ":93", ""},
         "velmarin: no X server answers on the display \":93\"; run it inside a desktop session"},
        {"-platform xcb with only a Wayland socket",
         {{"qt.qpa.xcb: could not connect to display ", xcb_not_loaded},
          all_plugins,
          "",
          "wayland-1"},
         "velmarin: no X11 display to open (DISPLAY is not set) for the xcb platform; leave out "
         "-platform xcb or QT_QPA_PLATFORM=xcb to use Wayland"},
        {"a Wayland socket nobody answers",
         {{"Failed to create wl_display (No such file or directory)",
           "qt.qpa.plugin: Could not load the Qt platform plugin \"wayland\" in \"\" even though "
           "it was found."},
          all_plugins,
          "",
          "wayland-7"},
         "velmarin: no Wayland compositor answers on the socket \"wayland-7\"; run it inside a "
         "desktop session"},
        {"a dead Wayland socket, and no X display to fall back on",
         {{"Failed to create wl_display (No such file or directory)",
           "qt.qpa.plugin: Could not load the Qt platform plugin \"wayland\" in \"\" even though "
           "it was found.",
           "qt.qpa.xcb: could not connect to display ", xcb_not_loaded},
          all_plugins,
          "",
          "nosock"},
         "velmarin: no Wayland compositor answers on the socket \"nosock\"; run it inside a "
         "desktop session"},
        {"-platform wayland without a socket",
         {{"Failed to create wl_display (No such file or directory)"}, all_plugins, "", ""},
         "velmarin: no Wayland compositor answers on the socket \"wayland-0\"; run it inside a "
         "desktop session"},
        {"Wayland without its plugin",
         {{"qt.qpa.plugin: Could not find the Qt platform plugin \"wayland\" in \"\"",
           available_without_wayland},
          without_wayland,
          "",
          "wayland-0"},
         "velmarin: the Qt platform plugin \"wayland\" is not installed (install the Debian "
         "package qt6-wayland)"},
        {"both sockets dead and no Wayland plugin: the plugin comes first",
         {{"qt.qpa.plugin: Could not find the Qt platform plugin \"wayland\" in \"\"",
           "qt.qpa.xcb: could not connect to display :93", xcb_not_loaded,
           available_without_wayland},
          without_wayland,
          ":93",
          "wayland-0"},
         "velmarin: the Qt platform plugin \"wayland\" is not installed (install the Debian "
         "package qt6-wayland)"},
        {"the VNC plugin missing",
         {{"qt.qpa.plugin: Could not find the Qt platform plugin \"vnc\" in \"\""},
          {"libqxcb.so"},
          ":0",
          ""},
         "velmarin: the Qt platform plugin \"vnc\" is not installed (install the Debian package "
         "qt6-qpa-plugins)"},
        {"an unknown -platform name",
         {{"qt.qpa.plugin: Could not find the Qt platform plugin \"nosuch\" in \"\"",
           "Available platform plugins are: xcb, wayland-egl, offscreen, wayland."},
          all_plugins,
          ":0",
          ""},
         "velmarin: there is no Qt platform plugin \"nosuch\"; the available ones are offscreen, "
         "wayland, wayland-egl, xcb"},
        {"a plugin Qt cannot find though its file is there",
         {{"qt.qpa.plugin: Could not find the Qt platform plugin \"wayland\" in \"\""},
          all_plugins,
          "",
          "wayland-0"},
         "velmarin: there is no Qt platform plugin \"wayland\""},
        {"a plugin that is there but does not start",
         {{xcb_not_loaded}, all_plugins, ":0", ""},
         "velmarin: the Qt platform plugin \"xcb\" could not start"},
        {"nothing Qt said is known",
         {{}, all_plugins, ":0", ""},
         "velmarin: Qt could not start a platform plugin"},
    };
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::platform_failure_lines(c.failure).front(), c.line);
        EXPECT_TRUE(in_manual_page(app::platform_failure_lines(c.failure).front()));
    }
}

// The lines said once the window is open: the font warning at start-up and
// a press's report of a field, as the button's handler writes it.
TEST(ManualPage, ListsTheWarningAndTheFieldReports)
{
    EXPECT_TRUE(in_manual_page(QString::fromUtf8(app::no_japanese_font_warning())));
    for (const char* field : {"year", "month"})
        for (const char* text : {"", "2024.0", " "}) {
            SCOPED_TRACE(std::string(field) + ": \"" + text + '"');
            try {
                page::convert_field(QString::fromUtf8(text), field);
                ADD_FAILURE() << "accepted";
            } catch (const page::value_error& error) {
                EXPECT_TRUE(in_manual_page(QStringLiteral("velmarin: Show Calendar: ")
                                           + QString::fromUtf8(error.what())));
            }
        }
}

// Qt's own lines follow the cause where it is a judgement from them, and
// add nothing where there is no display at all.
TEST(PlatformFailureLines, QtsOwnLinesFollowAJudgement)
{
    const app::platform_failure no_display{
        {"qt.qpa.xcb: could not connect to display ", xcb_not_loaded}, all_plugins, "", ""};
    EXPECT_EQ(app::platform_failure_lines(no_display).size(), 1);

    const app::platform_failure not_answered{
        {"qt.qpa.xcb: could not connect to display :93", xcb_not_loaded}, all_plugins, ":93", ""};
    EXPECT_EQ(app::platform_failure_lines(not_answered),
              (QStringList{"velmarin: no X server answers on the display \":93\"; run it inside "
                           "a desktop session",
                           "  Qt: qt.qpa.xcb: could not connect to display :93",
                           "  Qt: " + xcb_not_loaded}));
}

} // namespace
