// Velmarin: a month of the proleptic Gregorian calendar with the
// sexagenary (干支) names of the year and of every day.

#include "calendar/month_grid.h"
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    calendar::month_grid day_array{};
    ui::main_window root(day_array);
    root.show();
    app.exec();
    return 0;
}
