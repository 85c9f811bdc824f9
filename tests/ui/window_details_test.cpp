// What the window shows beyond the month itself: the buttons' faces and the
// program's icon.

#include "support/layout_numbers.h"
#include "support/window_driver.h"

#include "ui/window_icon.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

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
