#pragma once
// What a scripted prompter showed as messages, in order (inputs and questions left out).

#include "ui/ScriptedPrompter.h"

#include <QStringList>

inline QStringList messages(const ui::ScriptedPrompter& p)
{
    QStringList out;
    for (const auto& a : p.asked())
        if (a.kind == ui::ScriptedPrompter::Asked::Message)
            out << a.text;
    return out;
}
