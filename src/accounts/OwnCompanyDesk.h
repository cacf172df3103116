#pragma once
// The shop's own details ("Kendi Firma Bilgilerinizi Girin"): the one row of
// TBL_TABLO1, its name, phone, address and tax details. The printed slips
// read them.
//
// An empty table gets its row when the details are first stored: KODU 1 (the
// column has no generator, and one row is all the table holds). Opening the
// window writes nothing. Every store is one unit of work of its own.

#include "session/Context.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace core {
class Dataset;
}

namespace accounts {

class OwnCompanyDesk : public QObject {
    Q_OBJECT
public:
    struct Field {
        QString column;
        QString caption;
        int width = 0;
    };
    static const QList<Field>& fields(); // in entry order

    explicit OwnCompanyDesk(const session::Context& context, QObject* parent = nullptr);
    ~OwnCompanyDesk() override;

    core::Dataset& row() const { return *row_; }
    ui::Prompter& prompter() const { return prompter_; }
    bool isEditing() const;

    // The window is shown: the row read again (when the database is attached).
    void start();
    void edit();                                             // "Firma bilgilerinizi Düzenleyin", "DÜZENLE"
    bool setField(const QString& column, const QString& text); // false when not editing
    bool store();                                            // Enter in "V.dairesi", the navigator's store
    void discard();
    void reread();

Q_SIGNALS:
    void focusName();
    void changed();

private:
    ui::Prompter& prompter_;
    std::unique_ptr<core::Dataset> row_;
};

} // namespace accounts
