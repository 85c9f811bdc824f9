#include "support/page_text.h"

namespace testing_support {

std::string describe(const page::month_page& page)
{
    auto point = [](QPoint p) {
        return std::to_string(p.x()) + "," + std::to_string(p.y());
    };
    std::string out =
        "frame " + point(page.frame.topLeft()) + " " + point(page.frame.bottomRight()) + "\n";
    for (const QLine& rule : page.rules)
        out += "rule " + point(rule.p1()) + " " + point(rule.p2()) + "\n";
    static const char* const font_names[] = {"day", "pair", "reading"};
    page::for_each_text(
        page,
        [&out, &point](const page::placed_text& text, page::text_font font, const QColor& colour) {
            out += "text " + point(text.centre) + " " + font_names[static_cast<int>(font)] + " "
                + colour.name().toStdString() + " \"" + text.text.toStdString() + "\"\n";
        });
    return out;
}

} // namespace testing_support
