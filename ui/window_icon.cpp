#include "ui/window_icon.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <png.h>

#include <utility>

namespace ui {

namespace {

// Decodes one built-in picture with libpng, which Qt's own PNG reader uses
// too. Asked through QImage, Qt would first load every image-format plugin
// installed (SVG, JPEG, GIF, ...) to ask each whether it reads PNG.
QImage read_png(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.constData(), static_cast<size_t>(data.size())))
        return {};
    png.format = PNG_FORMAT_RGBA;
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height),
                 QImage::Format_RGBA8888);
    if (image.isNull()
        || !png_image_finish_read(&png, nullptr, image.bits(),
                                  static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return {};
    }
    return image;
}

} // namespace

QIcon application_icon()
{
    QIcon icon;
    // The build puts one picture a size here (ui/CMakeLists.txt), so the
    // sizes are said in one place. Adding pixmaps rather than files keeps
    // Qt from searching its plugins for an icon engine by file suffix.
    QDirIterator pictures(QStringLiteral(":/icons/velmarin"), QDir::Files);
    while (pictures.hasNext()) {
        QImage picture = read_png(pictures.next());
        if (!picture.isNull()) // converted in place to the pixmap's format
            icon.addPixmap(QPixmap::fromImage(std::move(picture)));
    }
    return icon;
}

} // namespace ui
