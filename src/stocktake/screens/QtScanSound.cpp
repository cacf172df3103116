/*
 * Writes two sine tones as wave files when the object is built and plays them on request. An empty
 * path or an effect in error ends in the system beep, so a tone that could not be written still
 * gives a signal. Each effect is created at its first play and kept for later ones.
 */
#include "stocktake/screens/QtScanSound.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>
#include <cmath>

namespace stocktake {

bool writeTone(const QString& path, double hertz, int milliseconds)
{
    constexpr int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    // Two bytes a sample: 70 ms gives 22050 * 70 / 1000 = 1543 samples, so 3086 bytes.
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        // Faded in and out over 5 ms, so the tone does not click.
        const double edge = std::min(1.0, std::min(i, samples - i) / (rate * 0.005));
        const auto v = qint16(std::lround(std::sin(2 * M_PI * hertz * i / rate) * 12000 * edge));
        qToLittleEndian(v, pcm.data() + 2 * i);
    }
    QByteArray wav;
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    wav.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes plus the samples.
    u32(36 + quint32(pcm.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);       // PCM
    u16(1);       // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(pcm.size()));
    wav.append(pcm);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size();
}

QtScanSound::QtScanSound(const QString& errorWav)
{
    if (dir_.isValid()) {
        good_ = dir_.filePath(QStringLiteral("okundu.wav"));
        if (!writeTone(good_, 1760, 70))
            good_.clear();
        bad_ = dir_.filePath(QStringLiteral("bilinmeyen.wav"));
        if (!writeTone(bad_, 330, 450))
            bad_.clear();
    }
    // Comes after the low tone is made, so the shop's own file replaces it.
    if (QFileInfo(errorWav).isFile())
        bad_ = errorWav;
}

// Defined here because the header only declares QSoundEffect, and unique_ptr needs the complete
// type to delete it.
QtScanSound::~QtScanSound() = default;

void QtScanSound::play(std::unique_ptr<QSoundEffect>& effect, const QString& path)
{
    if (path.isEmpty())
        return QApplication::beep();
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
    }
    if (effect->status() == QSoundEffect::Error)
        return QApplication::beep();
    // Stopped first, so a quick second scan starts the sound from its beginning.
    effect->stop();
    effect->play();
}

void QtScanSound::counted()
{
    play(goodEffect_, good_);
}

void QtScanSound::unknown()
{
    play(badEffect_, bad_);
}

} // namespace stocktake
