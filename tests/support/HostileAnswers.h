#pragma once
// What a cashier may type or paste into any box: the answers every input box
// and search field of the program is tried with (tests/app/tst_hostileinput).
// Each has a short name for the test's row and the text itself.

#include <QList>
#include <QString>

namespace testsupport {

struct HostileAnswer {
    const char* name;
    QString text;
};

inline QList<HostileAnswer> hostileAnswers()
{
    return {
        {"empty", QString()},
        {"spaces", QStringLiteral("   ")},
        {"letters", QStringLiteral("abc")},
        {"decimal comma", QStringLiteral("1,5")},
        {"decimal point", QStringLiteral("1.5")},
        {"minus zero", QStringLiteral("-0")},
        {"negative", QStringLiteral("-5")},
        {"overflow", QStringLiteral("1e309")},
        {"huge", QStringLiteral("1e300")},
        {"long digits", QStringLiteral("99999999999999999999")},
        {"nan", QStringLiteral("nan")},
        {"inf", QStringLiteral("inf")},
        {"10000 characters", QString(10000, u'9')},
        {"10000 letters", QString(10000, u'Ş')},
        {"quotes", QStringLiteral("O'Neil \"x\" `y`")},
        {"sql", QStringLiteral("'; drop table STOK; --")},
        {"sql like", QStringLiteral("%' or 1=1 or '%")},
        {"emoji", QStringLiteral("😀")},
        {"emoji in text", QStringLiteral("AL😀")},
        {"nul", QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B")},
    };
}

} // namespace testsupport
