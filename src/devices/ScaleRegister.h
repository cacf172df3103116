#pragma once
// The serial scale and the cash register as line entry sees them: the port
// status text, the scale's weight display text and the cash register's input.
// The ports themselves come with their own screen; until then ClosedPorts
// stands in: the port status is "Port Kapalı" and the weight display "prtkpl".

#include <QString>

namespace serial {

class ScaleRegister {
public:
    virtual ~ScaleRegister() = default;

    // "PORTACIK" while the cash-register port is open (forwarding happens only then);
    // "Port Kapalı", "PORTKAPALI", "PORT 2 ACIK" otherwise.
    virtual QString portStatus() const = 0;
    // Whether the scale port is open (weighed goods then take the scale's weight).
    virtual bool scaleOpen() const = 0;
    // The last weight text read from the scale ("1.250", "-0.500"), "prtkpl" when there is none.
    virtual QString weightDisplay() const = 0;
    // Sends text to the cash register as it is (the caller adds the carriage return).
    virtual void sendToRegister(const QString& text) = 0;
};

class ClosedPorts : public ScaleRegister {
public:
    QString portStatus() const override { return QStringLiteral("Port Kapalı"); }
    bool scaleOpen() const override { return false; }
    QString weightDisplay() const override { return QStringLiteral("prtkpl"); }
    void sendToRegister(const QString&) override {}
};

} // namespace serial
