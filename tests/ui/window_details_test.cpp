// What the window shows beyond the month itself: the buttons' faces, the
// whole header text when part of it is hidden, and the program's icon.

#include "support/layout_numbers.h"
#include "support/tooltip_probe.h"
#include "support/window_driver.h"

#include "page/readable_numbers.h"
#include "ui/window_icon.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using testing_support::window_driver;
namespace expected = testing_support::expected;

// Both buttons show the face colour at rest, beside their text and inside the
// toolkit's bevel, and their text in its own colour.
TEST(ButtonFaces, AreTheirColourWithTextInTheirInk)
{
    window_driver driver;
    const QImage window = driver.grab();
    for (const char* name : {"convert_button", "quit_button"}) {
        SCOPED_TRACE(name);
        const QRect area = driver.button(name)->geometry();
        // A few pixels in from the left and right edges, at mid-height:
        // past any bevel, short of the text.
        const int middle = area.center().y();
        EXPECT_EQ(window.pixelColor(area.left() + 5, middle), expected::button_face);
        EXPECT_EQ(window.pixelColor(area.right() - 5, middle), expected::button_face);

        int face = 0;
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = window.pixelColor(x, y);
                face += pixel == expected::button_face;
                ink += pixel == expected::button_text;
            }
        }
        // The face is most of the button, and the text is drawn in full ink.
        EXPECT_GT(face, area.width() * area.height() / 2);
        EXPECT_GT(ink, 10);
    }
}

struct header_case {
    const char* what;
    const char* year;
    bool year_text_hidden;
    bool julian_text_hidden;
};

// A header label whose text lies partly under the other or past the window's
// right edge shows its whole text as a tooltip; one seen whole has none.
TEST(HeaderTooltips, OnlyForTextPartlyHidden)
{
    const std::string long_year(60, '9');
    const header_case cases[] = {
        {"short reading", "2024", false, false},
        {"seven-kana reading (己未)", "1979", true, false},
        {"seven-kana reading (癸未)", "2003", true, false},
        {"year 0", "0", false, false},
        {"a 60-digit year runs under the Julian Day and past the edge", long_year.c_str(), true,
         true},
    };
    window_driver driver;
    for (const header_case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto outcome = driver.press(QString::fromLatin1(c.year), QStringLiteral("1"));
        ASSERT_EQ(outcome.standard_error, "");
        ASSERT_FALSE(outcome.error_box_shown);
        QLabel* zodiac = driver.label("zodiac_label");
        QLabel* julian = driver.label("julian_label");
        ASSERT_NE(zodiac, nullptr);
        ASSERT_NE(julian, nullptr);
        // Long numbers in it are shortened the one way every tooltip does.
        const auto whole_text_if = [](bool hidden, const QLabel& label) -> std::optional<QString> {
            if (!hidden)
                return std::nullopt;
            return page::with_readable_numbers(label.text());
        };
        const auto tooltip_on = [](QLabel& label) {
            return testing_support::tooltip_at(label, QPoint(3, label.height() / 2));
        };
        EXPECT_EQ(tooltip_on(*zodiac), whole_text_if(c.year_text_hidden, *zodiac));
        EXPECT_EQ(tooltip_on(*julian), whole_text_if(c.julian_text_hidden, *julian));
        // The drawing itself stays: the Julian Day text lies on top, in place.
        EXPECT_EQ(julian->pos(), expected::julian_label_position);
        EXPECT_EQ(zodiac->geometry().right() >= julian->x(), c.year_text_hidden);
    }
}

// The icon is built in as pixels, one picture for each size desktops ask
// windows for; each must show the drawing, not an empty square, and match
// the picture the build drew, pixel for pixel (a wrong channel order or
// premultiplication shows here).
TEST(ApplicationIcon, HasAPictureAtEachUsualSize)
{
    const QIcon icon = ui::application_icon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(sizes.contains(QSize(size, size)));
        const QImage picture = icon.pixmap(size, size).toImage();
        ASSERT_EQ(picture.size(), QSize(size, size));
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                opaque += qAlpha(picture.pixel(x, y)) == 255;
        EXPECT_GT(opaque, picture.width() * picture.height() / 4) << "an empty picture";
        const QImage drawn = QImage(QStringLiteral(VELMARIN_ICON_PICTURES "/%1.png").arg(size))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    }
}

} // namespace
