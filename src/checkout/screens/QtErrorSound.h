#pragma once
// The "not found" sound of the sales screens: the wave file through Qt
// Multimedia, the system beep where the file is missing or cannot be played.

#include "checkout/ErrorSound.h"

#include <memory>

class QSoundEffect;

namespace checkout {

class QtErrorSound : public ErrorSound {
public:
    QtErrorSound();
    ~QtErrorSound() override;

    void beep() override;
    // Plays the file from its start; beeps instead when it cannot.
    void play(const QString& wavPath) override;

private:
    std::unique_ptr<QSoundEffect> effect_; // made on the first play
};

} // namespace checkout
