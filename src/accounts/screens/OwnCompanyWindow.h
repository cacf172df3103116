#pragma once
// The window "Kendi Firma Bilgilerinizi Girin" over an OwnCompanyDesk: the
// five fields (Enter moves on; Enter in "V.dairesi" stores), "Firma
// bilgilerinizi Düzenleyin", the "DÜZENLE" navigator and "Kapat", which
// brings the window it was opened beside back to the front.

#include "accounts/OwnCompanyDesk.h"

#include <QHash>
#include "ui/screens/SmallWindow.h"

class QLineEdit;

namespace accounts {

class OwnCompanyWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    explicit OwnCompanyWindow(OwnCompanyDesk& desk, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();

    OwnCompanyDesk& desk_;
    QHash<QString, QLineEdit*> fields_;
};

} // namespace accounts
