// The least a Qt Widgets program can show: an empty window of Velmarin's
// size. Start-up times are compared with it.

#include "ui/appearance.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(ui::appearance::client_size);
    window.move(ui::appearance::frame_position);
    window.show();
    return app.exec();
}
