/*
 * Gives the program its shared look: a font and style sheet set once on the application, and
 * settings applied grid by grid. The sales screen's colours hang on two dynamic properties that
 * the sheet's selectors match; setting such a property does not restyle a widget already styled,
 * so both setters finish with repolish().
 */
#include "Look.h"
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace ui {

namespace {

// The red rule needs both properties, so an alarm on a widget not marked as a sales screen changes
// no colour.
const char* const styleSheet = R"(
QLineEdit, QSpinBox, QDoubleSpinBox, QComboBox { background-color: white; }
QLineEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus { background-color: yellow; }
QTableView { alternate-background-color: #eef3fa; selection-background-color: #1f5fa8; selection-color: white; }
*[salesScreen="true"] { background-color: #87ceeb; }
*[salesScreen="true"][alarm="true"] { background-color: red; }
QLabel[role="total"] { font-size: 30pt; font-weight: bold; }
)";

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
    // Rows follow the view's font: 16 pixels of text give rows of 22.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
}

void markSalesScreen(QWidget* widget)
{
    // Without this attribute a plain QWidget subclass would not paint the sheet's background.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->setProperty("salesScreen", true);
    repolish(widget);
}

void setAlarm(QWidget* widget, bool on)
{
    widget->setProperty("alarm", on);
    repolish(widget);
}

} // namespace ui
