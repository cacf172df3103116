#pragma once
// The "not found" sound. The desk decides when (and whether a system beep goes
// first); the screen plays it (Qt Multimedia, QApplication::beep as fall-back).
// Tests record the calls.

#include <QString>

namespace checkout {

class ErrorSound {
public:
    virtual ~ErrorSound() = default;
    virtual void beep() = 0;
    // Plays the wave file from its start.
    virtual void play(const QString& wavPath) = 0;
};

class SilentErrorSound : public ErrorSound {
public:
    void beep() override {}
    void play(const QString&) override {}
};

} // namespace checkout
