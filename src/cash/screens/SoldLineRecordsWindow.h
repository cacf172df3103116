#pragma once
// The window "KAYIT" over a SoldLineRecordsDesk: the pickers, the commands
// and one grid (the lines, or a total's rows). When it lets go of the focus
// its list is closed: the grid stays empty until the next command.

#include "cash/screens/JournalWindow.h"
#include "cash/SoldLineRecordsDesk.h"

namespace cash {

class SoldLineRecordsWindow : public JournalWindow {
    Q_OBJECT
public:
    explicit SoldLineRecordsWindow(SoldLineRecordsDesk& desk, QWidget* parent = nullptr);

protected:
    void shown() override;

private:
    SoldLineRecordsDesk& desk_;
};

} // namespace cash
