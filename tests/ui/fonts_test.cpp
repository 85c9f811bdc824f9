// The window's fonts: the families asked for by name, each followed by a
// Japanese family so that kanji and kana never fall to a locale-chosen
// (possibly Chinese) font.

#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

TEST(WindowFonts, EveryFontPutsAJapaneseFamilyAfterTheResolvedOne)
{
    const QString japanese = ui::japanese_family();
    ASSERT_FALSE(japanese.isEmpty()) << "no Japanese font is installed";
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::Japanese).contains(japanese))
        << japanese.toStdString();

    const ui::window_fonts fonts = ui::load_window_fonts();
    struct expectation {
        const char* name;
        const QFont& font;
        const char* requested;
        int point_size;
        bool underline;
    };
    const expectation cases[] = {
        {"title", fonts.title, "Times New Roman", 18, true},
        {"control", fonts.control, "Times New Roman", 12, false},
        {"caption", fonts.caption, "Helvetica", 12, false},
        {"day", fonts.day, "Helvetica", 18, false},
        {"pair", fonts.pair, "Helvetica", 12, false},
        {"reading", fonts.reading, "Helvetica", 9, false},
    };
    for (const expectation& c : cases) {
        SCOPED_TRACE(c.name);
        const QString resolved = QFontInfo(QFont(QString::fromLatin1(c.requested))).family();
        const QStringList families = c.font.families();
        ASSERT_EQ(families.size(), 2) << families.join(u',').toStdString();
        EXPECT_EQ(families.first().toStdString(), resolved.toStdString());
        EXPECT_EQ(families.last().toStdString(), japanese.toStdString());
        EXPECT_EQ(c.font.pointSize(), c.point_size);
        EXPECT_TRUE(c.font.bold());
        EXPECT_EQ(c.font.underline(), c.underline);
    }
}

} // namespace
