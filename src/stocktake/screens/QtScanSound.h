#pragma once
// The stocktake window's sounds through Qt Multimedia: a short high tone for
// a counted scan, the shop's error sound (<home>/hata.wav) or a low longer
// tone for an unknown barcode; the system beep where neither can be played.
// The tones are written once as wave files into a folder of the object's own.

#include "stocktake/ScanSound.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class QSoundEffect;

namespace stocktake {

class QtScanSound : public ScanSound {
public:
    // errorWav: the shop's error sound, used for unknown barcodes when it exists.
    explicit QtScanSound(const QString& errorWav = {});
    ~QtScanSound() override;

    void counted() override;
    void unknown() override;

private:
    void play(std::unique_ptr<QSoundEffect>& effect, const QString& path);

    QTemporaryDir dir_;
    QString good_;
    QString bad_;
    std::unique_ptr<QSoundEffect> goodEffect_;
    std::unique_ptr<QSoundEffect> badEffect_;
};

// A mono 16-bit 22,050 Hz wave file of a sine tone; false when it cannot be written.
bool writeTone(const QString& path, double hertz, int milliseconds);

} // namespace stocktake
