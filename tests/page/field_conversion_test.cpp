#include "page/field_conversion.h"

#include "page/value_error.h"

#include "support/text.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using calendar::integer;

using testing_support::text_of;

using testing_support::u;

// A printable rendering of a test input for failure messages.
std::string shown(const QString& text) { return page::quoted_for_report(text); }

// The report for the text, or its value; `field_name` as convert_field takes it.
std::string value_error_of(const QString& text, std::string_view field_name = {})
{
    try {
        const integer value = page::convert_field(text, field_name);
        return "no error, value " + value.get_str();
    } catch (const page::value_error& error) {
        return error.what();
    }
}

struct accepted_case {
    const char* what;
    QString text;
    const char* value;
};

TEST(ConvertField, AcceptsWholeNumbers)
{
    const accepted_case cases[] = {
        {"plain", u("2024"), "2024"},
        {"spaces around", u(" 2024 "), "2024"},
        {"plus sign", u("+2024"), "2024"},
        {"minus sign", u("-4712"), "-4712"},
        {"leading zeros", u("02024"), "2024"},
        {"leading zero on a month", u("03"), "3"},
        {"zero", u("0"), "0"},
        {"minus zero", u("-0"), "0"},
        {"all zeros", u("0000"), "0"},
        {"underscore between digits", u("2_024"), "2024"},
        {"several single underscores", u("1_0_0_0"), "1000"},
        {"sign, zeros and underscore", u("+02_024"), "2024"},
        {"full-width digits", u("２０２４"), "2024"},
        {"full-width digits, minus", u("-１２"), "-12"},
        {"Arabic-Indic digits", u("٢٠٢٤"), "2024"},
        {"Devanagari digits", u("२०२४"), "2024"},
        {"Thai digits", u("๒๐๒๔"), "2024"},
        {"mathematical bold digits (outside the BMP)",
         text_of({0x1D7D0, 0x1D7CE, 0x1D7D0, 0x1D7D2}), "2024"},
        {"Osmanya digits (outside the BMP)", text_of({0x104A2, 0x104A0, 0x104A2, 0x104A4}), "2024"},
        {"scripts mixed freely", text_of({'2', 0xFF10, 0x0662, 0x1D7D2}), "2024"},
        {"underscore between digits of different scripts", text_of({0xFF12, '_', 0x1D7CE}), "20"},
        {"tab and line feed around", u("\t2024\n"), "2024"},
        {"carriage return, vertical tab, form feed", u("\r\v\f7\f"), "7"},
        {"no-break space", text_of({0xA0, '5', 0xA0}), "5"},
        {"ideographic space", text_of({0x3000, '5', 0x3000}), "5"},
        {"line and paragraph separators", text_of({0x2028, '5', 0x2029}), "5"},
        {"next line, ogham and narrow spaces", text_of({0x85, 0x1680, '5', 0x202F, 0x205F, 0x2003}),
         "5"},
        {"spaces before the sign", text_of({0x3000, ' ', '-', '5'}), "-5"},
        {"40 digits, exact", u("1234567890123456789012345678901234567890"),
         "1234567890123456789012345678901234567890"},
        {"40 digits negative with underscores", u("-9999999999_9999999999_9999999999_9999999999"),
         "-9999999999999999999999999999999999999999"},
        // GMP would read a leading 0 as octal if asked to guess the base.
        {"leading zero then 8 and 9", u("089"), "89"},
    };
    for (const accepted_case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + shown(c.text));
        try {
            EXPECT_EQ(page::convert_field(c.text).get_str(), c.value);
        } catch (const page::value_error& error) {
            ADD_FAILURE() << "rejected: " << error.what();
        }
    }
}

// Everything else is refused; the report names the text in its quoted form
// (below), an empty text aside.
TEST(ConvertField, RejectsEverythingElseNamingTheText)
{
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"only spaces", u("   ")},
        {"only an ideographic space", text_of({0x3000})},
        {"lone plus", u("+")},
        {"lone minus", u("-")},
        {"sign then spaces", u("- ")},
        {"two signs", u("--5")},
        {"plus minus", u("+-2024")},
        {"decimal point", u("2024.0")},
        {"thousands comma", u("2,024")},
        {"exponent", u("1e3")},
        {"hexadecimal", u("0x10")},
        {"space after the sign", u("- 5")},
        {"space inside", u("20 24")},
        {"ideographic space inside", text_of({'2', '0', 0x3000, '2', '4'})},
        {"full-width plus", u("＋2024")},
        {"full-width minus", u("－2024")},
        {"minus sign U+2212", u("−2024")},
        {"small hyphen-minus U+FE63", u("﹣2024")},
        {"superscript plus U+207A", u("⁺2024")},
        {"kanji numerals", u("二〇二四")},
        {"superscript two (a digit value, not Nd)", u("²")},
        {"digit then superscript", u("2²")},
        {"superscript digits", u("²⁰²⁴")},
        {"circled one (a digit value, not Nd)", u("①")},
        {"Roman numeral twelve", text_of({0x216B})},
        {"leading underscore", u("_2024")},
        {"trailing underscore", u("2024_")},
        {"double underscore", u("20__24")},
        {"underscore after the sign", u("-_4712")},
        {"underscore next to a space", u("1_ 2")},
        {"lone underscore", u("_")},
        {"zero-width space after", text_of({'2', '0', '2', '4', 0x200B})},
        {"zero-width space then digit", text_of({0x200B, '5'})},
        {"byte order mark first", text_of({0xFEFF, '1'})},
        {"Mongolian vowel separator (no longer a space)", text_of({0x180E, '5'})},
        {"information separator (not White_Space)", text_of({0x1C, '5'})},
        {"unit separator after", text_of({'5', 0x1F})},
        {"NUL inside", text_of({'2', '0', 0, '2', '4'})},
        {"NUL at the end", text_of({'2', '0', '2', '4', 0})},
        {"delete and bell", text_of({0x7F, '2', '0', '2', '4', 0x07})},
        {"right-to-left override", text_of({0x202E, '2', '0', '2', '4'})},
        {"left-to-right isolate around the number", text_of({0x2066, '2', '0', '2', '4', 0x2069})},
        {"letters", u("abc")},
        {"year with the kanji", u("2024年")},
        {"lone high surrogate first", text_of({0xD800, '2', '0', '2', '4'})},
        {"lone high surrogate last", text_of({'5', 0xD835})},
        {"lone low surrogate", text_of({0xDFCE, '5'})},
        {"surrogates in the wrong order", text_of({0xDFCE, 0xD835})},
        {"Arabic decimal separator", text_of({0x0661, 0x066B, 0x0665})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(value_error_of(c.text), "not a whole number: " + page::quoted_for_report(c.text));
    }
}

// The report leads with the field's name; an empty field is said to be
// empty rather than quoted as "".
TEST(ConvertField, ReportNamesTheFieldAndAnEmptyOne)
{
    const struct {
        QString text;
        const char* field; // empty: the text alone, without a field
        const char* report;
    } cases[] = {
        {u(""), "year", "year field: empty"},
        {u(""), "month", "month field: empty"},
        {u(""), "", "empty"},
        {u("2024.0"), "year", R"(year field: not a whole number: "2024.0")"},
        {u(" "), "month", R"(month field: not a whole number: " ")"},
        {u("03"), "month", "no error, value 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + shown(c.text));
        EXPECT_EQ(value_error_of(c.text, c.field), c.report);
    }
}

// The quoted form is one line that nothing typed can end, move, reorder or
// hide: a character that could (controls, separators, format and bidi
// characters, lone surrogates, every space but U+0020) is written as an
// escape naming its code point, everything else stands as itself, and the
// escape characters themselves are escaped so that the form reads back.
TEST(QuotedForReport, WritesEachCharacterAsItselfOrAnEscape)
{
    const struct {
        const char* what;
        QString text;
        std::string quoted;
    } cases[] = {
        {"plain", u("2024"), R"("2024")"},
        {"empty", u(""), R"("")"},
        {"ASCII space kept", u(" 1 "), R"(" 1 ")"},
        {"Japanese kept as UTF-8", u("二〇二四年"), "\"二〇二四年\""},
        {"full-width digits kept", u("２０２４"), "\"２０２４\""},
        {"digit outside the BMP kept", text_of({0x1D7CE}), "\"\U0001D7CE\""},
        {"line feed", u("a\nb"), R"("a\nb")"},
        {"carriage return", u("a\rb"), R"("a\rb")"},
        {"tab", u("a\tb"), R"("a\tb")"},
        {"double quote", u("a\"b"), R"("a\"b")"},
        {"backslash before n", u("a\\n"), R"("a\\n")"},
        {"escape", text_of({'<', 0x1B, '>'}), R"("<\u{001B}>")"},
        {"NUL", text_of({'<', 0x00, '>'}), R"("<\u{0000}>")"},
        {"backspace", text_of({'<', 0x08, '>'}), R"("<\u{0008}>")"},
        {"vertical tab", text_of({'<', 0x0B, '>'}), R"("<\u{000B}>")"},
        {"delete", text_of({'<', 0x7F, '>'}), R"("<\u{007F}>")"},
        {"next line", text_of({'<', 0x85, '>'}), R"("<\u{0085}>")"},
        {"no-break space", text_of({'<', 0xA0, '>'}), R"("<\u{00A0}>")"},
        {"em space", text_of({'<', 0x2003, '>'}), R"("<\u{2003}>")"},
        {"ideographic space", text_of({'<', 0x3000, '>'}), R"("<\u{3000}>")"},
        {"line separator", text_of({'<', 0x2028, '>'}), R"("<\u{2028}>")"},
        {"paragraph separator", text_of({'<', 0x2029, '>'}), R"("<\u{2029}>")"},
        {"zero-width space", text_of({'<', 0x200B, '>'}), R"("<\u{200B}>")"},
        {"left-to-right mark", text_of({'<', 0x200E, '>'}), R"("<\u{200E}>")"},
        {"right-to-left override", text_of({'<', 0x202E, '>'}), R"("<\u{202E}>")"},
        {"right-to-left isolate", text_of({'<', 0x2067, '>'}), R"("<\u{2067}>")"},
        {"byte order mark", text_of({'<', 0xFEFF, '>'}), R"("<\u{FEFF}>")"},
        {"private use", text_of({'<', 0xE000, '>'}), R"("<\u{E000}>")"},
        {"private use outside the BMP", text_of({'<', 0x10FFFD, '>'}), R"("<\u{10FFFD}>")"},
        {"lone high surrogate", text_of({'<', 0xD800, '>'}), R"("<\u{D800}>")"},
        {"lone low surrogate", text_of({'<', 0xDC00, '>'}), R"("<\u{DC00}>")"},
        {"surrogates in the wrong order", text_of({0xDFCE, 0xD835}), R"("\u{DFCE}\u{D835}")"},
        {"a line that would clear the terminal and reverse itself",
         text_of({'2', '\n', '0', 0x1B, '[', '2', 'J', 0x202E, '4'}),
         R"("2\n0\u{001B}[2J\u{202E}4")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(page::quoted_for_report(c.text), c.quoted);
    }
}

// --- Python's int() as a second opinion ------------------------------------

// The oracle is Debian's own Python: its int(text) follows the same rule.
// Some Python versions also strip U+001C..U+001F (str.isspace() is true for
// them, though they are not Unicode White_Space), so those stay out of the
// generated texts; the rejection table above covers them.
// CMake's interpreter (cmake/VelmarinPython.cmake); empty when it found none.
const char* const python = VELMARIN_PYTHON;

// Pieces the random texts are made of: digits of several scripts, signs,
// underscores, spaces of many kinds, and near misses. All are old enough
// (Unicode 4.0 or earlier) that Qt's and Python's tables agree on them.
std::vector<QString> pieces()
{
    std::vector<QString> all;
    for (const char32_t zero :
         {U'0', U'0', U'0', char32_t{0xFF10}, char32_t{0x0660}, char32_t{0x0966}, char32_t{0x0E50},
          char32_t{0x1D7CE}, char32_t{0x104A0}, char32_t{0x1D7F6}})
        for (char32_t d = 0; d < 10; ++d)
            all.push_back(text_of({zero + d}));
    for (const char32_t c : {U'+', U'-', U'+', U'-', char32_t{0xFF0B}, char32_t{0xFF0D},
                             char32_t{0x2212}, U'_', U'_', U'_'})
        all.push_back(text_of({c}));
    for (const char32_t c :
         {U' ', U' ', U'\t', U'\n', U'\r', U'\v', U'\f', char32_t{0x85}, char32_t{0xA0},
          char32_t{0x1680}, char32_t{0x2000}, char32_t{0x2003}, char32_t{0x200A}, char32_t{0x2028},
          char32_t{0x2029}, char32_t{0x202F}, char32_t{0x205F}, char32_t{0x3000}})
        all.push_back(text_of({c}));
    for (const char32_t c : {U'.',
                             U',',
                             U'e',
                             U'x',
                             U'a',
                             char32_t{0},
                             char32_t{0x200B},
                             char32_t{0xFEFF},
                             char32_t{0x180E},
                             char32_t{0x066B},
                             char32_t{0xB2},
                             char32_t{0x2460},
                             char32_t{0x4E8C},
                             char32_t{0x3007},
                             char32_t{0x216B},
                             char32_t{0xD835},
                             char32_t{0xDFCE},
                             char32_t{0x1D7CE},
                             char32_t{0x10000},
                             char32_t{0xFFFF}})
        all.push_back(text_of({c}));
    return all;
}

// Deterministic texts: half built like a number (spaces, sign, digits with
// underscores, spaces) so that many are accepted, half random soup.
std::vector<QString> random_texts(int count)
{
    const std::vector<QString> alphabet = pieces();
    std::mt19937 random(20240101); // mt19937's output is fixed by the standard
    auto pick = [&random](std::size_t n) {
        return static_cast<std::size_t>(random() % n);
    };
    const QString spaces[] = {
        u(" "), u("\t"), text_of({0xA0}), text_of({0x3000}), text_of({0x2028}), u("")};
    const QString signs[] = {u("+"), u("-"), u(""), u("")};

    std::vector<QString> texts;
    for (int i = 0; i < count; ++i) {
        QString text;
        if (i % 2 == 0) {
            text += spaces[pick(std::size(spaces))] + signs[pick(std::size(signs))];
            const std::size_t digits = 1 + pick(45);
            for (std::size_t k = 0; k < digits; ++k) {
                text += alphabet[pick(100)]; // the digit pieces come first
                if (k + 1 < digits && pick(8) == 0)
                    text += u("_");
            }
            text += spaces[pick(std::size(spaces))];
            if (pick(3) == 0) // one stray piece anywhere
                text.insert(static_cast<qsizetype>(pick(static_cast<std::size_t>(text.size()) + 1)),
                            alphabet[pick(alphabet.size())]);
        } else {
            const std::size_t length = pick(7);
            for (std::size_t k = 0; k < length; ++k)
                text += alphabet[pick(alphabet.size())];
        }
        texts.push_back(text);
    }
    return texts;
}

QByteArray oracle_input(const std::vector<QString>& texts)
{
    QByteArray input;
    for (const QString& text : texts) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (i)
                input += ' ';
            input += QByteArray::number(text.at(i).unicode(), 16);
        }
        input += '\n';
    }
    return input;
}

TEST(ConvertField, AgreesWithPythonInt)
{
    if (!QFileInfo(QString::fromLocal8Bit(python)).isExecutable())
        GTEST_SKIP() << "python3 is missing (Debian package python3); no second opinion";

    const std::vector<QString> texts = random_texts(4000);
    QProcess oracle;
    oracle.start(QString::fromLocal8Bit(python),
                 {QString::fromLatin1(VELMARIN_TEST_SOURCE_DIR "/int_oracle.py")});
    ASSERT_TRUE(oracle.waitForStarted(10000)) << oracle.errorString().toStdString();
    oracle.write(oracle_input(texts));
    oracle.closeWriteChannel();
    if (!oracle.waitForFinished(60000)) {
        oracle.kill();
        oracle.waitForFinished(5000);
        FAIL() << "the Python oracle did not finish within a minute";
    }
    ASSERT_EQ(oracle.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(oracle.exitCode(), 0) << oracle.readAllStandardError().toStdString();
    const QList<QByteArray> answers = oracle.readAllStandardOutput().split('\n');
    ASSERT_EQ(answers.size(), static_cast<qsizetype>(texts.size()) + 1); // the last line ends too

    int accepted = 0;
    int disagreements = 0;
    for (std::size_t i = 0; i < texts.size() && disagreements < 20; ++i) {
        const std::string python_says = answers[static_cast<qsizetype>(i)].toStdString();
        std::string we_say = "reject";
        try {
            we_say = page::convert_field(texts[i]).get_str();
            ++accepted;
        } catch (const page::value_error&) {
        }
        if (we_say != python_says) {
            ++disagreements;
            ADD_FAILURE() << shown(texts[i]) << ": convert_field gives " << we_say
                          << ", int() gives " << python_says;
        }
    }
    RecordProperty("accepted", accepted);
    // The generator must exercise both outcomes for the comparison to mean much.
    EXPECT_GT(accepted, 800);
    EXPECT_LT(accepted, 3200);
}

} // namespace
