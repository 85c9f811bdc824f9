// Build-time helper: turns the window icon's PNG pictures into a C++ header
// of ready-made pixels, so the program shows its icon without decoding
// anything at start-up.
//   icon_pixels OUTPUT.h SIZE:PICTURE.png ...
// Each picture becomes an array of premultiplied ARGB32 pixels (0xAARRGGBB
// as 32-bit values, the layout of QImage::Format_ARGB32_Premultiplied on
// any byte order), the format window pixmaps are kept in.

#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <cstdio>

namespace {

bool write_picture(QTextStream& out, int size, const QString& path)
{
    QImage picture(path);
    if (picture.isNull() || picture.size() != QSize(size, size)) {
        std::fprintf(stderr, "icon_pixels: %s is not a %dpx picture\n", qPrintable(path), size);
        return false;
    }
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    out << "inline constexpr std::uint32_t icon_pixels_" << size << "[] = {";
    for (int y = 0; y < size; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        out << "\n   ";
        for (int x = 0; x < size; ++x)
            out << " 0x" << QString::number(line[x], 16).rightJustified(8, u'0') << ',';
    }
    out << "\n};\n\n";
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon_pixels OUTPUT.h SIZE:PICTURE.png ...\n");
        return 2;
    }
    QString text;
    QTextStream out(&text);
    out << "// Made by icon_pixels at build time from the icon's pictures.\n"
           "#pragma once\n\n#include <cstdint>\n\n";
    QList<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype colon = argument.indexOf(u':');
        bool number = false;
        const int size = argument.left(colon).toInt(&number);
        if (colon < 0 || !number || size <= 0 || !write_picture(out, size, argument.mid(colon + 1)))
            return 1;
        sizes.append(size);
    }
    out << "struct icon_picture {\n    int size;\n    const std::uint32_t* pixels;\n};\n\n"
           "inline constexpr icon_picture icon_pictures[] = {\n";
    for (const int size : sizes)
        out << "    {" << size << ", icon_pixels_" << size << "},\n";
    out << "};\n";
    out.flush();

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
