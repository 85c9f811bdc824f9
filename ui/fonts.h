#pragma once
// The window's fonts. Families are asked for by name ("Times New Roman",
// "Helvetica") and stand-ins come from the system's font configuration. A
// Japanese family follows each one so that kanji and kana take Japanese
// glyph forms whatever the user's locale: left to itself, Qt picks the
// fallback for Han characters by locale, and a Chinese locale would draw
// 干支 in Chinese forms.

#include "ui/appearance.h"

#include <QFont>
#include <QString>

#include <thread>

namespace ui {

// The first request for a font makes fontconfig read its configuration
// (dozens of XML files) and its caches: a good share of start-up, and none
// of it needs Qt. Made first thing in main(), this reads them on another
// core while the QApplication connects to the display; wait() before the
// first font. Without a second thread it does nothing and Qt reads them.
class font_configuration_preload {
public:
    font_configuration_preload();
    ~font_configuration_preload();
    font_configuration_preload(const font_configuration_preload&) = delete;
    font_configuration_preload& operator=(const font_configuration_preload&) = delete;

    void wait();

private:
    std::thread reader_;
};

struct window_fonts {
    QFont title;
    QFont control; // entry fields and buttons
    QFont caption; // 年, 月 and the header line
    QFont day;     // weekday names and day numbers
    QFont pair;
    QFont reading;
};

// The first installed family known to draw Japanese well, else any family
// that supports Japanese, else an empty string.
QString japanese_family();

// One line on standard error when no installed font draws Japanese: the
// kanji and kana would come out as empty boxes without a word.
void warn_if_no_japanese_font();

QFont make_font(const appearance::font_spec& spec, const QString& japanese);

window_fonts load_window_fonts();

} // namespace ui
