// Velmarin: a month of the proleptic Gregorian calendar with the
// sexagenary (干支) names of the year and of every day.

#include "calendar/month_grid.h"
#include "ui/accessibility.h"
#include "ui/fonts.h"
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    ui::font_configuration_preload font_configuration; // on another core while Qt starts
    QApplication app(argc, argv);
    // The desktop file's id: desktops match the window to its name and icon by it.
    QApplication::setApplicationName(QStringLiteral("Velmarin"));
    QApplication::setDesktopFileName(QStringLiteral(VELMARIN_APP_ID));
    ui::install_accessibility();
    calendar::month_grid day_array{};
    font_configuration.wait();
    ui::main_window root(day_array);
    root.show();
    app.exec();
    return 0;
}
