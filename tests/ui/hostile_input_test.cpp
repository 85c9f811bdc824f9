// Whatever a field can hold, a press answers it the one way the rules say
// (a drawn month, the "Out of Range" box, or one escaped line on standard
// error) and the window goes on answering events afterwards. Inputs here are
// the ones a hostile or careless user, a paste or an input method can put in
// a field: its longest text, stray underscores and signs, signs of other
// scripts, bidi and zero-width controls, NUL and other controls, unpaired
// surrogates, and white space of every kind.

#include "support/text.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QChar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::window_driver;

// QLineEdit's default maxLength, which the window keeps.
constexpr qsizetype field_capacity = 32767;

using testing_support::u;

using testing_support::text_of;

QString repeated(char16_t unit, qsizetype count) { return QString(count, QChar(unit)); }

// Every character with Unicode's White_Space property.
QString all_white_space()
{
    return text_of({0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                    0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                    0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000});
}

std::string printable(const QString& text)
{
    constexpr qsizetype shown = 40;
    const std::string head = text.left(shown).toStdString();
    return text.size() > shown ? head + "... (" + std::to_string(text.size()) + " units)" : head;
}

// The report line for a field's text, quoted as the report must show it.
std::string year_report(const std::string& quoted)
{
    return "velmarin: Show Calendar: year field: not a whole number: " + quoted + "\n";
}

std::string month_report(const std::string& quoted)
{
    return "velmarin: Show Calendar: month field: not a whole number: " + quoted + "\n";
}

// The report is one line, and nothing in it can move the cursor, break the
// line, reorder the text or hide itself on a terminal.
void expect_one_clean_line(const std::string& report)
{
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back(), '\n');
    const std::string line = report.substr(0, report.size() - 1);
    for (const char byte : line) {
        const auto b = static_cast<unsigned char>(byte);
        ASSERT_TRUE(b >= 0x20 && b != 0x7F) << "control byte " << int(b);
    }
    const QString decoded = QString::fromUtf8(line);
    ASSERT_EQ(decoded.toUtf8().toStdString(), line) << "not valid UTF-8";
    for (const char32_t c : decoded.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            ADD_FAILURE() << "raw U+" << std::hex << unsigned(c) << " in the report";
            return;
        default:
            break;
        }
    }
}

// The event loop still runs after a press: a zero timer fires.
bool still_answers_events()
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, 5000)
        && QApplication::activeModalWidget() == nullptr;
}

using answer = window_driver::answer;

struct hostile_case {
    const char* what;
    QString year;
    QString month;
    answer expected;
    // drawn: the header's year in ASCII decimal and the month's number;
    // report: the whole report line.
    std::string detail;
    int month_number = 0;
};

std::string quoted_ones_then(qsizetype count, const std::string& tail)
{
    return '"' + std::string(static_cast<std::size_t>(count), '1') + tail + '"';
}

std::vector<hostile_case> hostile_cases()
{
    const QString ws = all_white_space();
    std::string zero_width_spaces = "\"";
    for (qsizetype i = 0; i < field_capacity; ++i)
        zero_width_spaces += "\\u{200B}";
    zero_width_spaces += '"';

    return {
        // The longest texts the field holds.
        {"longest ASCII year", repeated(u'9', field_capacity), u("12"), answer::drawn,
         std::string(field_capacity, '9'), 12},
        {"longest full-width year", repeated(0xFF11, field_capacity), u("１"), answer::drawn,
         std::string(field_capacity, '1'), 1},
        {"longest month", u("2024"), repeated(u'9', field_capacity), answer::box, "", 0},
        {"longest negative year", u("-") + repeated(u'9', field_capacity - 1), u("1"), answer::box,
         "", 0},
        {"longest text of zero-width spaces", repeated(0x200B, field_capacity), u("1"),
         answer::report, year_report(zero_width_spaces)},
        {"longest year with one letter in the middle",
         repeated(u'1', 16383) + u("x") + repeated(u'1', 16383), u("1"), answer::report,
         year_report(quoted_ones_then(16383, "x" + std::string(16383, '1')))},

        // Underscores.
        {"single underscores between digits", u("2_0_2_4"), u("1_2"), answer::drawn, "2024", 12},

        // Signs.
        {"earliest year with signs", u("-4712"), u("+1"), answer::drawn, "-4712", 1},
        {"minus zero", u("-0"), u("0_2"), answer::drawn, "0", 2},
        {"month minus one", u("2024"), u("-1"), answer::box, "", 0},

        // NUL and other controls.
        {"terminal escape sequence", text_of({0x1B, '[', '2', 'J', '2', '0', '2', '4'}), u("1"),
         answer::report, year_report(R"("\u{001B}[2J2024")")},
        {"line feed inside", u("20\n24"), u("1"), answer::report, year_report(R"("20\n24")")},

        // Unpaired surrogates.
        {"lone low surrogate last", u("2024"), text_of({'1', 0xDC00}), answer::report,
         month_report(R"("1\u{DC00}")")},

        // Digits of many scripts, and numerals that are not decimal digits.
        {"mixed-script digits", text_of({0xFF12, '0', 0x0662, 0x06F4}), text_of({0x1D7CF, 0x1D7D0}),
         answer::drawn, "2024", 12},

        // White space of every kind is trimmed at both ends, and only there.
        {"white space of every kind at both ends", ws + u("2024") + ws, ws + u("7") + ws,
         answer::drawn, "2024", 7},
        {"white space of every kind alone", ws, u("1"), answer::report,
         year_report(
             R"("\t\n\u{000B}\u{000C}\r \u{0085}\u{00A0}\u{1680}\u{2000}\u{2001}\u{2002}\u{2003})"
             R"(\u{2004}\u{2005}\u{2006}\u{2007}\u{2008}\u{2009}\u{200A}\u{2028}\u{2029}\u{202F})"
             R"(\u{205F}\u{3000}")")},

        // Empty fields: the report says which one, and that it is empty.
        {"empty year", u(""), u("1"), answer::report,
         "velmarin: Show Calendar: year field: empty\n"},
        {"empty month", u("2024"), u(""), answer::report,
         "velmarin: Show Calendar: month field: empty\n"},
        {"both fields empty: the year is named", u(""), u(""), answer::report,
         "velmarin: Show Calendar: year field: empty\n"},

        // When both fields are wrong the year is the one named.
        {"both fields wrong", text_of({'x', 0x202E}), text_of({0x202E}), answer::report,
         year_report(R"("x\u{202E}")")},
    };
}

// Each case starts from a known page, so that "drawn" and "nothing changed"
// can both be seen.
class HostileInput : public testing::Test {
protected:
    void show_known_month()
    {
        const auto outcome = driver.press(u("1999"), u("7"));
        ASSERT_FALSE(outcome.error_box_shown);
        ASSERT_TRUE(outcome.standard_error.empty()) << outcome.standard_error;
        ASSERT_NE(driver.label("zodiac_label"), nullptr);
        ASSERT_TRUE(driver.label("zodiac_label")->text().startsWith(u("1999年")));
    }

    QString header_year() const { return driver.label("zodiac_label")->text(); }
    QString header_month() const { return driver.label("julian_label")->text(); }

    window_driver driver;
};

TEST_F(HostileInput, EachPressAnswersAsTheRulesSay)
{
    for (const hostile_case& c : hostile_cases()) {
        SCOPED_TRACE(std::string(c.what) + ": year " + printable(c.year) + ", month "
                     + printable(c.month));
        show_known_month();
        if (HasFatalFailure())
            return;
        const window_driver::screen known = driver.look();

        const window_driver::press_outcome outcome = driver.press(c.year, c.month);

        // Every text here fits: the fields hold it as typed. (Edits past the
        // capacity are refused whole; see field_capacity_test.)
        EXPECT_EQ(driver.year_in()->text(), c.year);
        EXPECT_EQ(driver.month_in()->text(), c.month);

        switch (c.expected) {
        case answer::drawn:
            EXPECT_FALSE(outcome.error_box_shown);
            EXPECT_EQ(outcome.standard_error, "");
            EXPECT_TRUE(header_year().startsWith(QString::fromStdString(c.detail + "年 : ")))
                << printable(header_year());
            EXPECT_TRUE(header_month().startsWith(QString::number(c.month_number)
                                                  + QStringLiteral("月1日の Julian Day = ")))
                << header_month().toStdString();
            EXPECT_NE(driver.look().page_text, known.page_text) << "the old page is still shown";
            break;
        case answer::box:
            EXPECT_TRUE(outcome.error_box_shown);
            EXPECT_EQ(outcome.box_title, u("Error"));
            EXPECT_EQ(outcome.box_text, u("Out of Range"));
            EXPECT_EQ(outcome.standard_error, "");
            break;
        case answer::report:
            EXPECT_FALSE(outcome.error_box_shown);
            EXPECT_EQ(outcome.standard_error, c.detail);
            expect_one_clean_line(outcome.standard_error);
            break;
        }
        if (c.expected != answer::drawn)
            window_driver::expect_unchanged(known, driver.look());
        EXPECT_TRUE(still_answers_events());
    }
}

} // namespace
