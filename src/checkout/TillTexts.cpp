/*
 * Holds the fixed Turkish messages as constants built once at program start, and two functions
 * that put the cashier's typed text into a message.
 */
#include "checkout/TillTexts.h"

namespace checkout::texts {

// The two literals join into one text, so the space that ends the first keeps the words apart.
const QString kShortScaleBarcode = QStringLiteral(
    " 25, 26, 27, 28, 29 ile başlayan sayılar barkodlu teraziler tarafından kullanılmaktadır BU RAKAMLARI "
    "VE BU RAKAMLARLA  BAŞLAYAN BARKOD NUMARASI VEREMEZSİNİZ !!!!");
const QString kOnlyWeighed = QStringLiteral("bu fonksiyonu yanlızca tartılan ürünlerde kullanabilirsiniz");
const QString kOnlyPieces = QStringLiteral("bu fonksiyonu yanlızca ADETLİ ürünlerde kullanabilirsiniz");
const QString kNothingToRemove = QStringLiteral("Silinecek Kayıt YOK ");
const QString kNoBarcodeOrWeight = QStringLiteral(" barkod ve agırlık bos gecilemez");
const QString kTwoQuantities = QStringLiteral("iki yerden adet girisi yapılamaz");
const QString kUndefinedInEntry = QStringLiteral("Tanımlanmamıs urun fonksiyonunu giriste kullanamassınız");
const QString kEmptyPrice = QStringLiteral("ürün fiyatını boş geçemezsiniz");
const QString kZeroPrice = QStringLiteral("sıfır tl lik ürün satamazsınız");
const QString kProductRemoved = QStringLiteral("ürün silindi");
const QString kNoBuyingPrice = QStringLiteral(
    "Ürünün alış fiyatı 0: tutar grama çevrilemiyor (sıfıra bölme). Satır yazılmadı.");

// A typed "2,5" gives "'2,5' geçerli bir tam sayı değil."; an empty text leaves just the two
// quotes. A "%1" in the typed text is shown as it is, since arg() does not search what it inserts.
QString notWhole(const QString& typed)
{
    return QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(typed);
}

QString notNumber(const QString& typed)
{
    return QStringLiteral("'%1' geçerli bir sayı değil.").arg(typed);
}

} // namespace checkout::texts
