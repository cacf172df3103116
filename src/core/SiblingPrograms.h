#pragma once
// The sibling programs by their names in rozezo.ini's [programs] ("backup",
// "labels", "camera", "assistant", "serverInstaller"): what a user is told
// about them, and what one that comes with this program is given so that it
// works on the same database with the same settings.

#include <QString>
#include <QStringList>

namespace core {

class Settings;

// "Raf etiketi programı", "Yedekleme programı", ...; another name as it is.
QString siblingTitle(const QString& name);

// Said where the path of a sibling program leads to no program: which
// program, where it was looked for and which setting names that place.
// Lines are parted by "\r".
QString missingProgramText(const QString& name, const QString& path);

// The command line of the shelf-label program at path for the database at
// dataPath (a file or host/port:path; empty: the database of rozezo.ini).
// rozezo-etiket is given "--home" (this program's home, so that it reads the
// same rozezo.ini: user, password, locale) and "--db"; a shop's own program
// written in [programs] labels is started with no arguments, as before, and
// finds the home folder in ROZEZO_HOME (set by the program at start).
QStringList labelArguments(const Settings& settings, const QString& path, const QString& dataPath);

} // namespace core
