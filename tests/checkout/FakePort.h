#pragma once
// A serial port that is no device: what it is sent is kept in written, what
// a test puts into incoming is what the next read finds; opening and closing
// can be made to fail.

#include "devices/SerialPort.h"

#include <QStringList>
#include <utility>

namespace shop {

struct FakePort : serial::SerialPort {
    bool opened = false;
    bool failOpen = false;
    bool failClose = false;
    QByteArray incoming; // what the device has sent and is waiting to be read
    QByteArray written;
    QStringList opens; // "name@baud" of every open
    bool open() override
    {
        if (failOpen)
            return false;
        opened = true;
        opens << QStringLiteral("%1@%2").arg(settings().name).arg(settings().baud);
        return true;
    }
    bool close() override
    {
        if (failClose)
            return false;
        opened = false;
        return true;
    }
    bool isOpen() const override { return opened; }
    QByteArray readAvailable() override { return std::exchange(incoming, {}); }
    void write(const QByteArray& b) override { written += b; }
    QString errorText() const override { return QStringLiteral("aygıt yok"); }
};

} // namespace shop
