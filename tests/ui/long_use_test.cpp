// A long session: thousands of presses of Show Calendar in a row, months
// drawn, fields refused and a few "Out of Range" boxes mixed in. Every
// press replaces the header labels and the page; the replaced ones must be
// deleted, not hidden or orphaned, so the window's children and the
// process's memory stay level however long the program runs.
//
// 10,000 presses by default; 2,000 in an AddressSanitizer build, where each
// press is several times slower and LeakSanitizer checks for leaks at exit
// instead of the resident size, which ASan's quarantine of freed memory
// inflates. VELMARIN_LONG_USE_PRESSES=N asks for N presses (at least 200).

#include "support/window_driver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using testing_support::window_driver;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool under_address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool under_address_sanitizer = true;
#else
constexpr bool under_address_sanitizer = false;
#endif
#else
constexpr bool under_address_sanitizer = false;
#endif

// Memory is compared with what it was after this many presses, when every
// kind of press (and so every cache it fills) has been seen.
constexpr int warm_up_presses = 100;

int press_count()
{
    const int fallback = under_address_sanitizer ? 2000 : 10000;
    const char* asked = std::getenv("VELMARIN_LONG_USE_PRESSES");
    if (!asked || !*asked)
        return fallback;
    return std::max(2 * warm_up_presses, std::atoi(asked));
}

// Resident set size from /proc/self/status, in KiB; -1 if unreadable.
long resident_kib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

using answer = window_driver::answer;

struct press_input {
    QString year;
    QString month;
    answer expected;
};

// Press i of the session: mostly months across the calendar's range, with
// refused texts every seventh press and an out-of-range one every 500th
// (the box path is the slow one). The first of each kind, a 300-digit year
// and full-width digits all come before the warm-up ends.
press_input input_for(int i)
{
    static const std::array<QString, 5> refused{
        QStringLiteral("20 24"), QStringLiteral("_1"), QString::fromUtf8("\u202E2024"),
        QStringLiteral("2024.0"), QString(QChar(0xD800)) + QStringLiteral("7")};
    if (i % 500 == 50)
        return {QStringLiteral("-4713"), QStringLiteral("1"), answer::box};
    if (i % 7 == 3)
        return {refused[static_cast<std::size_t>(i / 7) % refused.size()], QStringLiteral("1"),
                answer::report};
    const QString month = QString::number(1 + i % 12);
    if (i % 50 == 10)
        return {QString(300, QChar(u'9')), month, answer::drawn};
    if (i % 11 == 5)
        return {QString::fromUtf8("２０２４"), QString::fromUtf8("１") + QString::number(i % 3),
                answer::drawn};
    return {QString::number(-4712 + (i * 7919) % 12000), month, answer::drawn};
}

// What the main loop would do between two clicks: paint, and carry out the
// deletions Qt itself defers, which processEvents alone leaves queued.
void return_to_event_loop()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct census {
    long resident_kib;
    qsizetype window_objects;
    qsizetype widgets;
};

census take_census(const ui::main_window& window)
{
    return {resident_kib(), window.findChildren<QObject*>().size(),
            QApplication::allWidgets().size()};
}

TEST(LongUse, TenThousandPressesLeaveNothingBehind)
{
    const int presses = press_count();
    window_driver driver;
    census warm{};
    for (int i = 0; i < presses; ++i) {
        // The fields are set, not typed: QLineEdit keeps every keystroke in
        // its undo history, without limit, and that growth would hide ours.
        const press_input input = input_for(i);
        driver.year_in()->setText(input.year);
        driver.month_in()->setText(input.month);
        const window_driver::press_outcome outcome = driver.click_show_calendar();
        ASSERT_EQ(window_driver::answer_of(outcome), input.expected)
            << "press " << i << ": " << outcome.standard_error;
        return_to_event_loop();
        if (i + 1 == warm_up_presses)
            warm = take_census(driver.window());
    }
    const census last = take_census(driver.window());

    // Widgets: one header and one page at a time, and no box left behind.
    EXPECT_EQ(last.window_objects, warm.window_objects);
    EXPECT_EQ(last.widgets, warm.widgets);
    EXPECT_EQ(driver.window().findChildren<QWidget*>(QStringLiteral("canvas")).size(), 1);
    EXPECT_EQ(driver.window().findChildren<QWidget*>(QStringLiteral("zodiac_label")).size(), 1);
    EXPECT_EQ(driver.window().findChildren<QWidget*>(QStringLiteral("julian_label")).size(), 1);

    if (under_address_sanitizer)
        return; // LeakSanitizer reports at exit; the resident size means little here
    ASSERT_GT(warm.resident_kib, 0) << "no VmRSS in /proc/self/status";
    // A page kept per press would cost megabytes over the session; the
    // allowance only covers the allocator's own slack.
    constexpr long allowance_kib = 1024;
    EXPECT_LE(last.resident_kib, warm.resident_kib + allowance_kib)
        << "after press " << warm_up_presses << ": " << warm.resident_kib << " KiB; after press "
        << presses << ": " << last.resident_kib << " KiB";
    RecordProperty("resident_kib_after_warm_up", static_cast<int>(warm.resident_kib));
    RecordProperty("resident_kib_after_last_press", static_cast<int>(last.resident_kib));
}

} // namespace
