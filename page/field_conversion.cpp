#include "page/field_conversion.h"

#include "page/value_error.h"

#include <QChar>

#include <vector>

namespace page {

namespace {

// Code points of the text; a lone surrogate stays as itself, so that it is
// rejected like any other non-digit.
std::vector<char32_t> code_points(const QString& text)
{
    std::vector<char32_t> points;
    points.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            points.push_back(QChar::surrogateToUcs4(unit, text.at(i + 1)));
            ++i;
        } else {
            points.push_back(unit.unicode());
        }
    }
    return points;
}

bool is_decimal_digit(char32_t c)
{
    // The category comes first: ² and ① have digit values but are not Nd.
    return QChar::category(c) == QChar::Number_DecimalDigit;
}

[[noreturn]] void reject(std::string_view field_name, const QString& text)
{
    std::string message;
    if (!field_name.empty())
        message.append(field_name).append(" field: ");
    // An empty field is simply said to be empty: "" would read as a typo.
    throw value_error(message
                      + (text.isEmpty() ? std::string("empty")
                                        : "not a whole number: " + quoted_for_report(text)));
}

bool needs_escape(char32_t c)
{
    if (c == U' ')
        return false;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format: // bidi controls, zero-width characters, BOM
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

calendar::integer convert_field(const QString& text) { return convert_field(text, {}); }

calendar::integer convert_field(const QString& text, std::string_view field_name)
{
    const std::vector<char32_t> points = code_points(text);
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && QChar::isSpace(points[begin]))
        ++begin;
    while (end > begin && QChar::isSpace(points[end - 1]))
        --end;

    bool negative = false;
    if (begin < end && (points[begin] == U'+' || points[begin] == U'-')) {
        negative = points[begin] == U'-';
        ++begin;
    }

    // GMP only ever sees plain ASCII digits that we have already checked:
    // its own parser skips spaces and reads a leading 0 as octal.
    std::string digits;
    digits.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = points[i];
        if (is_decimal_digit(c)) {
            digits += static_cast<char>('0' + QChar::digitValue(c));
        } else if (c == U'_' && !digits.empty() && is_decimal_digit(points[i - 1]) && i + 1 < end
                   && is_decimal_digit(points[i + 1])) {
            continue;
        } else {
            reject(field_name, text);
        }
    }
    if (digits.empty())
        reject(field_name, text);

    calendar::integer value;
    value.set_str(digits, 10);
    return negative ? calendar::integer(-value) : value;
}

std::string quoted_for_report(const QString& text)
{
    // Built as UTF-16 and encoded once: every lone surrogate is escaped
    // below, so what is left converts to UTF-8 without loss.
    QString out = QStringLiteral("\"");
    out.reserve(text.size() + 2);
    for (const char32_t c : code_points(text)) {
        switch (c) {
        case U'"':
            out += QLatin1String("\\\"");
            continue;
        case U'\\':
            out += QLatin1String("\\\\");
            continue;
        case U'\t':
            out += QLatin1String("\\t");
            continue;
        case U'\n':
            out += QLatin1String("\\n");
            continue;
        case U'\r':
            out += QLatin1String("\\r");
            continue;
        default:
            break;
        }
        if (needs_escape(c))
            out += QLatin1String("\\u{")
                + QString::number(static_cast<uint>(c), 16)
                      .toUpper()
                      .rightJustified(4, QLatin1Char('0'))
                + QLatin1Char('}');
        else
            out += QString::fromUcs4(&c, 1);
    }
    out += QLatin1Char('"');
    return out.toStdString();
}

} // namespace page
