// Velmarin: a month of the proleptic Gregorian calendar with the
// sexagenary (干支) names of the year and of every day.

#include "ui/accessibility.h"
#include "ui/fonts.h"
#include "ui/main_window.h"
#include "ui/startup.h"
#include "ui/window_icon.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication::setApplicationName(QStringLiteral("Velmarin"));
    QApplication::setApplicationVersion(QStringLiteral(VELMARIN_VERSION));
    // The desktop file's id: desktops match the window to its name and icon by it.
    QApplication::setDesktopFileName(QStringLiteral(VELMARIN_APP_ID));
    if (const auto status = ui::answer_command_line(argc, argv))
        return *status;

    ui::font_configuration_preload font_configuration; // on another core while Qt starts
    ui::display_guard display_guard;
    QApplication app(argc, argv);
    display_guard.release();

    QApplication::setWindowIcon(ui::application_icon());
    ui::install_accessibility();
    font_configuration.wait();
    ui::warn_if_no_japanese_font();
    ui::main_window root;
    root.show();
    return QApplication::exec();
}
