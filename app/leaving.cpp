#include "app/leaving.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace app {

int leave(int status)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return status;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace app
