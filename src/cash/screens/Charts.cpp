/*
 * Draws bar charts into a view that the calling window keeps. makeChartView creates the view once;
 * showBars then builds a complete new chart on each call and swaps it for the one in the view, so
 * nothing is carried over between calls.
 */
#include "cash/screens/Charts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace cash {

QChartView* makeChartView(QWidget* parent)
{
    auto* view = new QChartView(parent);
    view->setObjectName(QStringLiteral("grafik"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumWidth(340);
    view->setMaximumWidth(400);
    // Keeps the chart out of the tab order, and a click on it does not take the keyboard from the
    // grid.
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

void showBars(QChartView* view, const QString& title, const QStringList& categories,
              const QList<std::pair<QString, QList<double>>>& sets, bool stacked)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    QAbstractBarSeries* series = stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                         : static_cast<QAbstractBarSeries*>(new QBarSeries);
    // Both start at 0, so the axis always includes the zero line.
    double low = 0, high = 0;
    QList<double> sums(categories.size(), 0.0);
    for (const auto& [name, values] : sets) {
        auto* set = new QBarSet(name);
        for (int i = 0; i < values.size(); ++i) {
            *set << values[i];
            // A stack is as high as its sum: with 100, 50 and 30 in one category the axis must
            // reach 180, not 100.
            if (stacked && i < sums.size())
                sums[i] += values[i];
            low = std::min(low, values[i]);
            high = std::max(high, values[i]);
        }
        series->append(set);
    }
    for (double s : sums)
        high = std::max(high, s);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // With no data or only zeros the range would be empty, so it becomes 0 to 1.
    y->setRange(low, high > low ? high : low + 1);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setVisible(sets.size() > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart hands the old chart back to the caller's ownership, so it is deleted here, once the
    // view has let go of it.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

} // namespace cash
