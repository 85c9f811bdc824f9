#include "ui/window_icon.h"

#include "ui/icon_pixels.h" // made at build time (ui/CMakeLists.txt)

#include <QImage>
#include <QPixmap>

namespace ui {

QIcon application_icon()
{
    QIcon icon;
    // The pictures are built in as ready pixels in the pixmaps' own format,
    // so nothing is decoded and no image reader or plugin is loaded: the
    // image wraps the program's constant data, which the pixmap can keep as
    // it is. Adding pixmaps rather than files keeps Qt from searching its
    // plugins for an icon engine by file suffix.
    for (const icon_picture& picture : icon_pictures) {
        const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.size,
                           picture.size, picture.size * static_cast<int>(sizeof(*picture.pixels)),
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace ui
