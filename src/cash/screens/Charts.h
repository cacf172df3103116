#pragma once
// The journal windows' bar charts (Qt Charts): one chart view per window,
// redrawn from the desk's figures after every query.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QChartView;
class QWidget;

namespace cash {

QChartView* makeChartView(QWidget* parent);

// One bar set per (name, values); a value per category. stacked: the sets
// stand on each other (a day's cash, card and account make its total).
void showBars(QChartView* view, const QString& title, const QStringList& categories,
              const QList<std::pair<QString, QList<double>>>& sets, bool stacked = false);

} // namespace cash
