/*
 * Plays a wave file through one QSoundEffect kept between calls, and falls back to the system beep
 * when the path is no file or the effect reports an error.
 */
#include "checkout/screens/QtErrorSound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace checkout {

QtErrorSound::QtErrorSound() = default;
// Defined here because unique_ptr needs the complete QSoundEffect to delete it.
QtErrorSound::~QtErrorSound() = default;

void QtErrorSound::beep()
{
    QApplication::beep();
}

void QtErrorSound::play(const QString& wavPath)
{
    if (!QFileInfo(wavPath).isFile())
        return beep();
    if (!effect_)
        effect_ = std::make_unique<QSoundEffect>();
    const QUrl source = QUrl::fromLocalFile(wavPath);
    if (effect_->source() != source)
        effect_->setSource(source); // loads in the background; play() waits for it
    if (effect_->status() == QSoundEffect::Error)
        return beep();
    // Stopping first makes a sound still running begin again.
    effect_->stop();
    effect_->play();
}

} // namespace checkout
