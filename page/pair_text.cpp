#include "page/pair_text.h"

#include "page/utf8.h"

namespace page {

QString pair_characters(const calendar::cycle_name& stem, const calendar::cycle_name& branch)
{
    return from_utf8(stem.character) + from_utf8(branch.character);
}

QString pair_reading(const calendar::cycle_name& stem, const calendar::cycle_name& branch)
{
    return QStringLiteral("(") + from_utf8(stem.reading) + from_utf8(branch.reading)
        + QStringLiteral(")");
}

QString pair_text(const calendar::cycle_name& stem, const calendar::cycle_name& branch)
{
    return pair_characters(stem, branch) + QLatin1Char(' ') + pair_reading(stem, branch);
}

} // namespace page
