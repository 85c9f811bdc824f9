#pragma once
// Start-up's part in the fonts: reading the font configuration early, and
// saying so when no installed font draws Japanese.

#include <thread>

namespace app {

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

// One line on standard error when no installed font draws Japanese: the
// kanji and kana would come out as empty boxes without a word.
void warn_if_no_japanese_font();

// That line, without its line break.
const char* no_japanese_font_warning();

} // namespace app
