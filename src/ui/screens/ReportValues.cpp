// Band reports, the formats: the text a value shows in an item's format,
// with core::Numbers' locale.
#include "ui/screens/BandReport.h"

#include "core/Numbers.h"

#include <cmath>

namespace ui::report {

// ---- formats

namespace {

// Goes by the stored type, not the content: the text "0012" is no number, so the Text format keeps
// its leading zeros.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A value as a number: numbers as they are, texts read with the program's rules.
double numberOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return core::Numbers::instance().read(v.toString());
    return v.toDouble();
}

// A plain date becomes the start of its day. A QTime has no date and comes out invalid, which the
// Time format relies on.
QDateTime dateTimeOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

QString timeText(const QTime& t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString formatValue(const QVariant& value, Format format, bool orZeroWhenNull)
{
    const core::Numbers& numbers = core::Numbers::instance();
    const bool null = !value.isValid() || value.isNull();
    const bool numeric = format == Format::Money || format == Format::General || format == Format::Integer;
    // Null shows as empty text unless the format is numeric and the caller asked for zero. Past
    // this line null can only be true in the three numeric cases, which is why they alone test it.
    if (null && !(numeric && orZeroWhenNull))
        return {};
    switch (format) {
    case Format::Text:
        if (isNumber(value))
            return numbers.general(value.toDouble());
        // Dates go through the DateTime case, so they get the program's locale instead of
        // QVariant's own text form.
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
            return formatValue(value, Format::DateTime);
        return value.toString();
    case Format::Money:
        return numbers.money(null ? 0 : numberOf(value));
    case Format::General:
        return numbers.general(null ? 0 : numberOf(value));
    case Format::Integer:
        // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The result has no group
        // separators.
        return QString::number(null ? 0 : std::llround(numberOf(value)));
    case Format::Date: {
        const QDateTime when = dateTimeOf(value);
        return when.isValid() ? numbers.locale().toString(when.date(), QLocale::ShortFormat) : QString();
    }
    case Format::DateTime: {
        const QDateTime when = dateTimeOf(value);
        return when.isValid() ? numbers.locale().toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                                    + timeText(when.time())
                              : QString();
    }
    case Format::Time: {
        const QDateTime when = dateTimeOf(value);
        // A value with a date is tried first; a bare QTime fails that and is printed directly, and
        // anything else gives empty text.
        if (when.isValid())
            return timeText(when.time());
        return value.typeId() == QMetaType::QTime ? timeText(value.toTime()) : QString();
    }
    }
    return {};
}

} // namespace ui::report
