#pragma once
// The start-up window: semi-transparent, centred, not to be clicked, with the
// product title, "VERİTABANI AÇILIYOR" and "DOSYALAR GÜNCELLENİYOR" and two
// progress bars (0-100) that a 500 ms timer advances by 20 and by 10.

#include <QTimer>
#include <QWidget>

class QProgressBar;

namespace app {

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);

    // Shows the window centred on the screen, painted before this returns,
    // with both bars at 0 and the timer running.
    void showPainted();

    // One tick of the timer: the first bar +20, the second +10, each up to 100.
    void advance();

    int databaseProgress() const;
    int filesProgress() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QProgressBar* database_;
    QProgressBar* files_;
    QTimer timer_;
};

} // namespace app
