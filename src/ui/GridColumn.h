#pragma once
// One column of a grid as a desk describes it: the dataset field, its caption
// and its display format (ui::DatasetModel shows it).

#include <QString>

namespace ui {

struct GridColumn {
    QString field;
    QString caption;  // empty: the field name
    QString format;   // "0.00"-style for numbers, "dd.MM.yyyy hh:mm"-style for dates; empty: general
    int width = 0;    // pixels; 0: the view's default
    // A quantity column whose rows may be grams of a weighed product: where
    // the row's unitField reads "KİLO" its number shows with its unit (Grams
    // "750 g", Kilograms "15,000 kg"); other rows as format says.
    enum class Unit { None, Grams, Kilograms };
    QString unitField = {};
    Unit unit = Unit::None;
};

} // namespace ui
