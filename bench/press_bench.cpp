// One press of Show Calendar in the real window, headless: reading both
// fields, the range rule, the arithmetic, the two header labels and the
// month page painted. For 2024, -4712, a 40-digit and a 32,767-digit year:
//
//   press_to_image/YEAR     the press, then the month page painted into an
//                           image
//   press_and_repaint/YEAR  the press, then the window's own repaint of all
//                           that changed (the offscreen platform paints into
//                           memory: the screen's work less the upload)
//   BM_FirstPress           the first press after start-up, each in a new
//                           process (this program again, with a flag), where
//                           font engines and glyph caches start cold as they
//                           do for a user; timed inside the child
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.

#include "ui/main_window.h"
#include "ui/month_canvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr const char* first_press_flag = "--first-press-child";

// A year of `digits` digits ending in 2024.
QString long_year(int digits)
{
    return QStringLiteral("1") + QString(digits - 5, QLatin1Char('0')) + QStringLiteral("2024");
}

// The window as the user sees it after start-up: shown and painted once.
class window_under_test {
public:
    window_under_test()
    {
        window_.show();
        QElapsedTimer waited;
        waited.start();
        while (!(window_.windowHandle() && window_.windowHandle()->isExposed())) {
            if (waited.elapsed() > 5000)
                throw std::runtime_error("the window was never exposed");
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QCoreApplication::processEvents(); // the start-up paint
    }

    void type(const QString& year, const QString& month)
    {
        field("year_in")->setText(year);
        field("month_in")->setText(month);
    }

    // Returns the new month page, or nullptr when the press showed none.
    // A press that shows a month replaces the page, deleting the old one.
    ui::month_canvas* press()
    {
        const QPointer<ui::month_canvas> before = canvas();
        window_.get_yearmonth();
        return before.isNull() ? canvas() : nullptr;
    }

private:
    QLineEdit* field(const char* name)
    {
        return window_.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    ui::month_canvas* canvas() { return window_.findChild<ui::month_canvas*>(); }

    ui::main_window window_;
};

void press_to_image(benchmark::State& state, const QString& year)
{
    window_under_test window;
    window.type(year, QStringLiteral("1"));
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ui::month_canvas* canvas = window.press();
        if (!canvas) {
            state.SkipWithError("the press showed no month");
            break;
        }
        if (image.size() != canvas->size())
            image = QImage(canvas->size(), QImage::Format_ARGB32_Premultiplied);
        canvas->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        // The event loop's own repaint is not part of this figure.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void press_and_repaint(benchmark::State& state, const QString& year)
{
    window_under_test window;
    window.type(year, QStringLiteral("1"));
    for (auto _ : state) {
        if (!window.press()) {
            state.SkipWithError("the press showed no month");
            break;
        }
        QCoreApplication::processEvents();
    }
}

BENCHMARK_CAPTURE(press_to_image, 2024, QStringLiteral("2024"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(press_to_image, -4712, QStringLiteral("-4712"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(press_to_image, 40_digits, long_year(40))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(press_to_image, 32767_digits, long_year(32767))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(press_and_repaint, 2024, QStringLiteral("2024"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(press_and_repaint, -4712, QStringLiteral("-4712"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(press_and_repaint, 40_digits, long_year(40))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(press_and_repaint, 32767_digits, long_year(32767))->Unit(benchmark::kMillisecond);

// In a child process: start up, then time the first press with its repaint.
// Prints nanoseconds.
int first_press_child()
{
    window_under_test window;
    window.type(QStringLiteral("2024"), QStringLiteral("1"));
    QElapsedTimer timer;
    timer.start();
    if (!window.press())
        return 1;
    QCoreApplication::processEvents();
    std::printf("%lld\n", static_cast<long long>(timer.nsecsElapsed()));
    return 0;
}

void BM_FirstPress(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(first_press_flag)});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            child.kill();
            child.waitForFinished(5000);
            state.SkipWithError("the first-press child failed");
            break;
        }
        bool ok = false;
        const qint64 ns = child.readAllStandardOutput().trimmed().toLongLong(&ok);
        if (!ok) {
            state.SkipWithError("the first-press child printed no time");
            break;
        }
        state.SetIterationTime(static_cast<double>(ns) * 1e-9);
    }
}
BENCHMARK(BM_FirstPress)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        if (argc == 2 && std::strcmp(argv[1], first_press_flag) == 0)
            return first_press_child();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "press_bench: %s\n", error.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
