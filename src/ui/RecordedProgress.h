#pragma once
// A Progress for tests: everything a desk reports is recorded in order (the
// texts, the steps, the ends, the starts refused), so a test can assert what
// a long action told the user. It can stop the action as the user's "İptal"
// would, and run something of the test's own while the action runs (a second
// start, another till's write).
//
//     ui::RecordedProgress progress;
//     progress.cancelAtUpdate(3);                 // "İptal" at the third report
//     progress.duringAction([&] { desk.exportList(); }); // clicked again meanwhile
//     desk.setProgress(progress);
//     desk.exportList();
//     QCOMPARE(progress.texts(), (QStringList{"Excel dosyası yazılıyor"}));
//     QCOMPARE(progress.refused(), 1);

#include "ui/Progress.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace ui {

class RecordedProgress : public Progress {
public:
    struct Report {
        enum Kind { Begin, Update, End, Refused } kind;
        QString text;
        int value = 0;
        int maximum = 0;
        Cancel cancel = Cancel::No; // as the action began
    };

    // "İptal" at the n-th update (counted from 1 over the whole record); 0: never.
    void cancelAtUpdate(int n) { cancelAt_ = n; }
    // Runs once, at the first update of the next action, inside it.
    void duringAction(std::function<void()> what) { during_ = std::move(what); }

    const QList<Report>& reports() const { return reports_; }
    // The texts shown, each once, in the order they first came.
    QStringList texts() const;
    // The values reported for updates of that text, in order.
    QList<int> values(const QString& text) const;
    int count(Report::Kind kind) const;
    int refused() const { return count(Report::Refused); }
    void clear() { reports_.clear(); }

    bool begin(const QString& text, int maximum, Cancel cancel) override;
    bool update(const QString& text, int value, int maximum) override;
    void end() override;
    bool running() const override { return running_; }

private:
    QList<Report> reports_;
    std::function<void()> during_;
    int cancelAt_ = 0;
    int updates_ = 0;
    bool running_ = false;
    bool cancelled_ = false;
    Cancel cancel_ = Cancel::No;
};

} // namespace ui
