// An entry field holds 32,767 characters, two for each one beyond the Basic
// Multilingual Plane (Qt counts UTF-16 code units). An edit that would pass
// that, a paste or one more typed character, is refused whole: the field
// keeps the text it had, and one line on standard error says why. Keeping the part
// that fits would show the calendar of a different year.

#include "support/window_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::window_driver;

constexpr qsizetype capacity = 32767;

QString repeated(char16_t unit, qsizetype count) { return QString(count, QChar(unit)); }

std::string report_for(const char* field)
{
    return std::string("velmarin: ") + field
        + " field: that edit would pass the field's 32767 characters (an emoji or a rare kanji "
          "counts as two), so the field keeps its earlier text\n";
}

enum class edit { paste_at_end, paste_over_all, type_digit };

struct capacity_case {
    const char* what;
    const char* field; // "year" or "month"
    QString before;
    edit how;
    QString text; // pasted, or the digit typed
    bool refused;
};

TEST(FieldCapacity, AnEditThatDoesNotFitIsRefusedWhole)
{
    const QString pair = QString::fromUcs4(U"\U0001D7CE"); // MATHEMATICAL BOLD DIGIT ZERO
    const capacity_case cases[] = {
        {"40,000 digits into an empty field", "year", "", edit::paste_at_end, repeated(u'9', 40000),
         true},
        {"digits after the text, one too many", "year", "2024", edit::paste_at_end,
         repeated(u'1', capacity - 3), true},
        {"over a selection, one too many", "month", "12", edit::paste_over_all,
         repeated(u'1', capacity + 1), true},
        {"a pair of surrogates into the last place", "year", repeated(u'1', capacity - 1),
         edit::paste_at_end, pair, true},
        {"one more digit typed into a full field", "month", repeated(u'1', capacity),
         edit::type_digit, "1", true},
        {"exactly the capacity", "year", "", edit::paste_at_end, repeated(u'7', capacity), false},
        {"over a selection, exactly the capacity", "year", "2024", edit::paste_over_all,
         repeated(u'7', capacity), false},
    };
    for (const capacity_case& c : cases) {
        SCOPED_TRACE(c.what);
        window_driver driver;
        QLineEdit* field = std::string(c.field) == "year" ? driver.year_in() : driver.month_in();
        field->setFocus();
        field->setText(c.before);
        if (c.how == edit::paste_over_all)
            field->selectAll();
        else
            field->end(false);

        const auto outcome = driver.act([&] {
            if (c.how == edit::type_digit) {
                QTest::keyClicks(field, c.text);
            } else {
                QApplication::clipboard()->setText(c.text);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            }
        });

        if (c.refused) {
            EXPECT_EQ(field->text(), c.before) << "length " << field->text().size();
            EXPECT_EQ(outcome.standard_error, report_for(c.field));
        } else {
            const QString expected = c.how == edit::paste_over_all ? c.text : c.before + c.text;
            EXPECT_EQ(field->text(), expected);
            EXPECT_EQ(outcome.standard_error, "");
        }
        EXPECT_FALSE(outcome.error_box_shown);
    }
}

// The refused edit leaves nothing behind: the next edit is taken as usual,
// and Show Calendar reads the text the field kept.
TEST(FieldCapacity, AfterARefusedPasteTheFieldWorksAsBefore)
{
    window_driver driver;
    driver.type_into(driver.year_in(), QStringLiteral("2024"));
    driver.type_into(driver.month_in(), QStringLiteral("1"));
    driver.year_in()->end(false);
    QApplication::clipboard()->setText(repeated(u'5', capacity));
    const auto refused =
        driver.act([&] { QTest::keyClick(driver.year_in(), Qt::Key_V, Qt::ControlModifier); });
    EXPECT_EQ(refused.standard_error, report_for("year"));

    const auto shown = driver.click_show_calendar();
    EXPECT_EQ(shown.standard_error, "");
    ASSERT_NE(driver.label("zodiac_label"), nullptr);
    EXPECT_EQ(driver.label("zodiac_label")->text(), QStringLiteral("2024年 : 甲辰 (きのえたつ)"));

    QTest::keyClick(driver.year_in(), Qt::Key_Backspace);
    QTest::keyClicks(driver.year_in(), QStringLiteral("5"));
    EXPECT_EQ(driver.year_in()->text(), QStringLiteral("2025"));
}

// A refused paste keeps the field's undo history: Ctrl+Z still takes back
// what was typed before it, and redo never brings back the part that fit.
TEST(FieldCapacity, UndoAfterARefusedPasteTakesBackTheEarlierTyping)
{
    window_driver driver;
    QLineEdit* field = driver.year_in();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("2024"));
    QApplication::clipboard()->setText(repeated(u'5', capacity));
    const auto refused =
        driver.act([&] { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); });
    ASSERT_EQ(refused.standard_error, report_for("year"));
    ASSERT_EQ(field->text(), QStringLiteral("2024"));

    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString());

    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field->text(), QStringLiteral("2024"));
    const auto redone = driver.act(
        [&] { QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); });
    EXPECT_EQ(field->text(), QStringLiteral("2024"));
    EXPECT_EQ(redone.standard_error, report_for("year"));
}

} // namespace
