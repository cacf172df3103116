#pragma once
// How the account screens take a typed name: only the letters a-z become
// capitals; every other letter keeps its case ("şeker" -> "şEKER").

#include <QString>

namespace accounts {

QString raiseLatin(const QString& text);

} // namespace accounts
