/*
 * Reads and writes the receipt printer's settings as text under the "printer/" keys. read starts
 * from the struct's defaults and replaces a field only when its text is usable, so one bad entry
 * does not disturb the others. write stores the forms that read understands, and both use the same
 * key constants.
 */
#include "print/PrinterSettings.h"

#include "devices/SerialPort.h"

#include <QSettings>

namespace printing {

namespace {

const QString kKind = QStringLiteral("printer/kind");
const QString kDevice = QStringLiteral("printer/device");
const QString kBaud = QStringLiteral("printer/baud");
const QString kCodePage = QStringLiteral("printer/codePage");
const QString kSlot = QStringLiteral("printer/codePageSlot");
const QString kColumns = QStringLiteral("printer/columns");
const QString kDrawerKick = QStringLiteral("printer/drawerKick");

const QString kSystem = QStringLiteral("system");
const QString kEscPos = QStringLiteral("escpos");

// The trimming makes a value of blanks count as missing for the callers that test for empty.
QString text(const QSettings& ini, const QString& key)
{
    const QVariant v = ini.value(key);
    // An unquoted value with commas, as a person may type it, reads as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(u',').trimmed();
    return v.toString().trimmed();
}

} // namespace

EscPosSettings EscPosSettings::read(const QSettings& ini)
{
    EscPosSettings s;
    // Letter case is ignored; a text other than "escpos" keeps the system printer.
    if (text(ini, kKind).compare(kEscPos, Qt::CaseInsensitive) == 0)
        s.kind = Kind::EscPos;
    if (const QString device = text(ini, kDevice); !device.isEmpty())
        s.device = device;
    if (const QString baud = text(ini, kBaud); !baud.isEmpty())
        s.baud = serial::baudFromText(baud);
    if (const auto page = codePageFromName(text(ini, kCodePage)))
        s.codePage = *page;
    // toInt gives 0 for text that is no number, and 0 is a valid slot, so ok has to tell them
    // apart.
    bool ok = false;
    if (const int slot = text(ini, kSlot).toInt(&ok); ok && slot >= 0 && slot <= 255)
        s.codePageSlot = slot;
    if (text(ini, kColumns).toInt() == 42)
        s.columns = 42;
    const QString kick = text(ini, kDrawerKick).toLower();
    // Only these three words, in upper or lower case, switch the kick on; write stores it back as
    // "true".
    s.drawerKick = kick == u"true" || kick == u"1" || kick == u"on";
    return s;
}

void EscPosSettings::write(QSettings& ini) const
{
    ini.setValue(kKind, kind == Kind::EscPos ? kEscPos : kSystem);
    ini.setValue(kDevice, device);
    ini.setValue(kBaud, QString::number(baud));
    ini.setValue(kCodePage, codePageName(codePage));
    ini.setValue(kSlot, QString::number(codePageSlot));
    ini.setValue(kColumns, QString::number(columns));
    ini.setValue(kDrawerKick, drawerKick ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace printing
