#pragma once
// Every fixed size, position, colour, font and text of the window, in one
// place; the month page's own layout is in page/layout.h.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace ui::appearance {

// Fonts are asked for by family name; fonts.h resolves them.
inline constexpr const char* serif_family = "Times New Roman";
inline constexpr const char* sans_family = "Helvetica";

struct font_spec {
    const char* family;
    int point_size;
    bool underline = false; // every font here is bold
};

inline constexpr font_spec title_font{serif_family, 18, true};
inline constexpr font_spec control_font{serif_family, 12};
inline constexpr font_spec caption_font{sans_family, 12};
inline constexpr font_spec day_font{sans_family, 18}; // weekday names and day numbers
inline constexpr font_spec pair_font{sans_family, 12};
inline constexpr font_spec reading_font{sans_family, 9};

inline const QColor window_background{0xda, 0xfa, 0xee};
inline const QColor ink{0x07, 0x38, 0xdb};
inline const QColor field_background{0xff, 0xcc, 0xcc};
inline const QColor button_text{0xff, 0x03, 0x35};
inline const QColor button_background{0x8c, 0xff, 0xa5};
inline const QColor canvas_background{0xff, 0xff, 0xff};
inline const QColor rule_colour{0x00, 0x00, 0x00};

// The main window.
inline constexpr const char* window_title = "Velmarin";
inline constexpr QSize client_size{740, 730};
inline constexpr QPoint frame_position{50, 20};

// Fixed controls: top-left corners in the client area, widths in average
// characters of the control's own font.
inline constexpr QPoint title_position{290, 10};
inline constexpr QPoint year_in_position{40, 60};
inline constexpr int year_in_chars = 6;
inline constexpr QPoint year_label_position{90, 60};
inline constexpr QPoint month_in_position{140, 60};
inline constexpr int month_in_chars = 3;
inline constexpr QPoint month_label_position{170, 60};
inline constexpr QPoint convert_button_position{250, 60};
inline constexpr int convert_button_chars = 12;
inline constexpr QPoint quit_button_position{660, 690};
inline constexpr int quit_button_chars = 5;

inline constexpr QPoint zodiac_label_position{40, 100};
inline constexpr QPoint julian_label_position{250, 100};

// The month page's place in the client area; what is on it is in
// page/layout.h.
inline constexpr QRect canvas_geometry{10, 130, 720, 550};
// The frame round the current cell while the page has the keyboard focus:
// its line width, and its gap to the cell's rules.
inline constexpr int current_cell_mark_width = 2;
inline constexpr int current_cell_mark_inset = 2;

} // namespace ui::appearance
