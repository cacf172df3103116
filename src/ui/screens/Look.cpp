/*
 * Holds the application's common appearance: one style sheet, the grid settings and the painted
 * icons. The style sheet chooses colours by dynamic properties (salesScreen, alarm, role), which
 * the functions here set on widgets. Qt doesn't apply such rules again when a property changes, so
 * each setter calls repolish() afterwards.
 */
#include "ui/screens/Look.h"
#include "ui/screens/GridOrder.h"

#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace ui {

namespace {

// The alarm rules also require salesScreen, so an alarm colours only widgets that went through
// markSalesScreen(). The role names must match the property values set in code, as a misspelt one
// simply matches nothing.
const char* const styleSheet = R"(
QLineEdit, QSpinBox, QDoubleSpinBox, QComboBox { background-color: white; }
QLineEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus { background-color: yellow; }
/* A drop-down opens as a plain list below its box: every item whole (no check-mark
   column to cut it short) on white, the current one selected as in the grids. */
QComboBox { combobox-popup: 0; }
QComboBox QAbstractItemView { background-color: white; color: black; selection-background-color: #1f5fa8;
                              selection-color: white; }
QComboBox QAbstractItemView::item { min-height: 28px; }
QPushButton:checked { background-color: #1f5fa8; color: white; border: 2px solid #123a63; border-radius: 4px;
                      font-weight: bold; }
QTableView { alternate-background-color: #eef3fa; selection-background-color: #1f5fa8; selection-color: white; }
*[salesScreen="true"] { background-color: #87ceeb; }
*[salesScreen="true"][alarm="true"] { background-color: red; }
QLabel[role="caption"] { color: #123a63; }
*[salesScreen="true"][alarm="true"] QLabel[role="caption"] { color: black; }
QLabel[role="total"] { font-size: 30pt; font-weight: bold; }
QLabel[role="warning"] { background-color: #ff8c00; color: black; border: 2px solid #7a3e00; border-radius: 4px;
                         padding: 3px 10px; font-weight: bold; }
QLabel[role="pending"] { background-color: #17692e; color: white; border-radius: 4px; padding: 2px 8px;
                         font-weight: bold; }
QLabel[role="change"] { background-color: #17692e; color: white; border: 3px solid #0d3d1a; border-radius: 8px;
                        padding: 8px 28px; font-size: 36pt; font-weight: bold; }
QPushButton[role="danger"] { background-color: #a4161a; color: white; font-weight: bold; border: 2px solid #5c0a0d;
                             border-radius: 4px; padding: 4px 12px; }
QPushButton[role="danger"]:hover { background-color: #c1121f; }
QPushButton[role="danger"]:pressed { background-color: #6a040f; }
QPushButton[role="danger"]:focus { border: 3px solid yellow; }
)";

// Unpolishing and polishing makes the style match its rules against the widget's present
// properties; update() then repaints it.
void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

void applyLook(QApplication& app)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    app.setFont(font);
    app.setStyleSheet(QString::fromLatin1(styleSheet));
}

void setupGrid(QTableView* view)
{
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the view's font at the time of the call, so a font set later doesn't
    // change it: a 16 pixel font gives rows of 22.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    sortOnHeaderClick(view);
}

void markSalesScreen(QWidget* widget)
{
    // A plain QWidget subclass doesn't paint a style sheet background without this attribute.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->setProperty("salesScreen", true);
    repolish(widget);
}

// Besides the widget, only labels with the caption role are polished again, at any depth, because
// theirs is the one rule that depends on an ancestor's alarm.
void setAlarm(QWidget* widget, bool on)
{
    widget->setProperty("alarm", on);
    repolish(widget);
    // The captions on it change colour with it.
    for (QLabel* label : widget->findChildren<QLabel*>())
        if (label->property("role").toString() == u"caption")
            repolish(label);
}

// All measures scale with size: at 64 the margin is 2, the corner radius about 12, and the sign 37
// pixels high, or 26 when the text is longer than one unit. The length counts UTF-16 units, so a
// single character beyond the basic plane, as many emoji are, gets the smaller size.
QIcon tileIcon(const QString& glyph, const QColor& colour, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal margin = size / 32.0;
    p.drawRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size / 5.3, size / 5.3);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(glyph.size() > 1 ? size * 5 / 12 : size * 7 / 12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

// The red colouring comes from rules for QPushButton, so another kind of button gets only the
// icon.
void markDangerous(QAbstractButton* button)
{
    button->setProperty("role", QStringLiteral("danger"));
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        // Keeps Enter elsewhere in a dialog from pressing this button as the default one.
        push->setAutoDefault(false);
        push->setDefault(false);
    }
    // A yellow warning triangle with a black sign.
    const int size = 48;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(0xff, 0xd6, 0x0a));
    p.drawPolygon(QPolygonF{QPointF(size / 2.0, 3), QPointF(size - 3, size - 4), QPointF(3, size - 4)});
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(size / 2);
    f.setBold(true);
    p.setFont(f);
    // The text box begins 8 pixels down and is 40 high, which centres the sign in the wide lower
    // part of the triangle instead of the middle of the square.
    p.drawText(QRectF(0, size / 6.0, size, size * 5 / 6.0), Qt::AlignCenter, QStringLiteral("!"));
    p.end();
    button->setIcon(QIcon(pm));
    repolish(button);
}

} // namespace ui
