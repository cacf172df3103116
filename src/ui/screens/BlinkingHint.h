#pragma once
// A hint above an entry field that blinks while its window is shown: shown
// and hidden every 500 ms, keeping its place while hidden so that nothing
// below it jumps. Bold dark red, as the small windows' hints are.
//
//     auto* hint = new ui::BlinkingHint(QStringLiteral("Barkodu Okutunuz"), this);
//     layout->addWidget(hint);

#include <QLabel>

class QTimer;

namespace ui {

class BlinkingHint : public QLabel {
    Q_OBJECT
public:
    static constexpr int kInterval = 500; // ms

    explicit BlinkingHint(const QString& text, QWidget* parent = nullptr);

    // True while the text is showing (it is hidden every other interval).
    bool textShown() const { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* timer_;
    bool shown_ = true;
};

} // namespace ui
