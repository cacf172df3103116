# cmake -DIN=file.sql -DOUT=file.cpp -P EmbedText.cmake
# Writes a C++ source that defines core::schemaSql() returning the file's text.
file(READ ${IN} text)
file(WRITE ${OUT} "// Generated from schema.sql; edit that file.\n#include <QString>\nnamespace core {\nQString schemaSql()\n{\n    return QString::fromUtf8(R\"__SQL__(${text})__SQL__\");\n}\n}\n")
