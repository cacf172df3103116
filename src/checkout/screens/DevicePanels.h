#pragma once
// The sales screen's panels of the serial links: the scale panel (lamp, scale
// type, a text to send, the scale commands, its terminal view), the scale
// settings panel ("Terazi ayarları": the TAKAS row with its navigator) and
// the cash-register panel (lamp, terminal view, open / close / settings).
// The screen makes the framed panels (heading and close command) and hands
// them here to be filled; the commands act on the desk's SerialDevices.
//
// Focus: the commands end by giving the keys back to the barcode field
// (focusBarcode()), except "Terazi ayarları kaydet", "Kaydet", "Değer Gönder"
// and "Değer Gönderme" (focus unchanged) and "Düzenle " (to "Baudrate").

#include <QObject>
#include <QPointer>
#include <functional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class Prompter;
}

namespace serial {
class TerminalView;
struct PortSettings;
}

namespace checkout {

class SalesDesk;
class SerialDevices;
class DevicePanels : public QObject {
    Q_OBJECT
public:
    DevicePanels(SalesDesk& desk, ui::Prompter& prompter, QWidget* screen);

    void buildScale(QFrame* panel);
    void buildSettings(QFrame* panel);
    void buildRegister(QFrame* panel);

    // Shows the devices' state (lamps, scale type, captions, settings fields).
    void redraw();

    serial::TerminalView* terminal(bool scale) const { return scale ? scaleTerminal_ : registerTerminal_; }
    QLineEdit* settingsField(const QString& column) const;
    QComboBox* scaleTypeField() const { return type_; }
    QLineEdit* sendField() const { return send_; }

    // The serial port settings of one run: a dialog over the screen.
    // Returns false when it was cancelled. (A test seam can answer instead.)
    static bool askPortSettings(QWidget* parent, serial::PortSettings& settings);

Q_SIGNALS:
    void focusBarcode();
    // A panel grew or shrank (the scale's terminal view shown or hidden).
    void sizeChanged();

private:
    QPushButton* button(QWidget* parent, const QString& caption, bool backToBarcode, std::function<void()> run);
    QLabel* lamp(QWidget* parent);
    void showLamp(QLabel* lamp, bool on);
    void readFields();
    void fieldEdited(const QString& column, const QString& text);
    void portSettings(bool scale);

    SalesDesk& desk_;
    SerialDevices& devices_;
    ui::Prompter& prompter_;
    QWidget* screen_;
    QLabel* scaleLamp_ = nullptr;
    QLabel* registerLamp_ = nullptr;
    QLabel* scaleType_ = nullptr;
    QLineEdit* send_ = nullptr;
    QPushButton* terminalSwitch_ = nullptr;
    serial::TerminalView* scaleTerminal_ = nullptr;
    serial::TerminalView* registerTerminal_ = nullptr;
    QPushButton* save_ = nullptr;
    QComboBox* type_ = nullptr;
    QList<QPair<QString, QLineEdit*>> fields_;
    bool reading_ = false;
};

} // namespace checkout
