// Velmarin: a month of the proleptic Gregorian calendar with the
// sexagenary (干支) names of the year and of every day.

#include "app/command_line.h"
#include "app/fonts.h"
#include "app/leaving.h"
#include "app/platform_failure.h"
#include "ui/accessibility.h"
#include "ui/main_window.h"
#include "ui/window_icon.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication::setApplicationName(QStringLiteral("Velmarin"));
    QApplication::setApplicationVersion(QStringLiteral(VELMARIN_VERSION));
    // The desktop file's id: desktops match the window to its name and icon by it.
    QApplication::setDesktopFileName(QStringLiteral(VELMARIN_APP_ID));
    if (const auto status = app::print(app::answer_command_line(app::arguments_of(argc, argv),
                                                                QStringLiteral(VELMARIN_VERSION))))
        return *status;

    app::font_configuration_preload font_configuration; // on another core while Qt starts
    app::display_guard display_guard;
    QApplication application(argc, argv);
    display_guard.release();

    QApplication::setWindowIcon(ui::application_icon());
    ui::install_accessibility();
    font_configuration.wait();
    app::warn_if_no_japanese_font();
    int status = 0;
    {
        ui::main_window root;
        root.show();
        status = QApplication::exec();
    } // the window, and every control with it
    return app::leave(status);
}
