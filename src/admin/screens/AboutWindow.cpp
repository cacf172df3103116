/*
 * Builds the about dialog: a drawn logo on the left, the texts from lines() stacked beside it and
 * a close button below. The constructor calls lines() once and hands each entry to its label by
 * position, so the list and the labels have to change together. Nothing is refreshed afterwards,
 * and the till name stays the one given at construction.
 */
#include "admin/screens/AboutWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef ROZEZO_VERSION
// Used when the build defines no version. A build's own definition has to be a quoted string too,
// since QStringLiteral() takes only a literal.
#define ROZEZO_VERSION "0.1"
#endif

namespace admin {

namespace {

// QPixmap needs the application object to exist first. The 88 px square starts at (4, 4) and ends
// at 92, leaving a 4 px transparent margin in the 96 px picture.
QPixmap logo()
{
    QPixmap pm(96, 96);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.drawRoundedRect(QRectF(4, 4, 88, 88), 18, 18);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(58);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 4, 88, 88), Qt::AlignCenter, QStringLiteral("R"));
    return pm;
}

} // namespace

// The constructor reads entries 0 to 3 with at(), so an entry put in the middle would move the
// later texts into the wrong labels.
QStringList AboutWindow::lines(const QString& till)
{
    return {
        QStringLiteral("Rozezo"),
        QStringLiteral("Sürüm ") + QStringLiteral(ROZEZO_VERSION),
        QStringLiteral("Küçük dükkânlar için satış ve arka ofis programı: barkodlu satış, terazi ve "
                       "yazarkasa, stok, cari hesaplar, kasa defteri ve raporlar."),
        QStringLiteral("Bu kasanın adı: ") + till,
    };
}

AboutWindow::AboutWindow(const QString& till, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("HAKKINDA"));
    const QStringList text = lines(till);

    auto* picture = new QLabel(this);
    picture->setPixmap(logo());
    picture->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(text.at(0), this);
    QFont big = name->font();
    big.setPointSize(20);
    big.setBold(true);
    name->setFont(big);
    auto* version = new QLabel(text.at(1), this);
    auto* about = new QLabel(text.at(2), this);
    about->setWordWrap(true);
    auto* tillName = new QLabel(text.at(3), this);

    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addSpacing(8);
    texts->addWidget(about);
    texts->addSpacing(8);
    texts->addWidget(tillName);
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(480);
}

} // namespace admin
