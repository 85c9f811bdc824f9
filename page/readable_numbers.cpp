#include "page/readable_numbers.h"

namespace page {

namespace {

bool is_ascii_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString shortened(QStringView digits)
{
    return digits.first(digits_kept_at_each_end).toString() + QStringLiteral("…")
        + digits.last(digits_kept_at_each_end).toString() + QStringLiteral(" (")
        + QString::number(digits.size()) + QStringLiteral("桁)");
}

} // namespace

QString with_readable_numbers(const QString& text)
{
    QString readable;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        while (end < text.size() && is_ascii_digit(text[end]))
            ++end;
        if (end == i) {
            readable += text[i++];
            continue;
        }
        const QStringView digits = QStringView(text).mid(i, end - i);
        if (digits.size() > longest_number_shown_whole)
            readable += shortened(digits);
        else
            readable += digits;
        i = end;
    }
    return readable;
}

} // namespace page
