// Shared pieces of the measured-data page tests that act through the scripted dialogs.
#ifndef TESTS_MEASURED_GUI_SUPPORT_H
#define TESTS_MEASURED_GUI_SUPPORT_H

#include "ScriptedDialogs.h"

#include <string>
#include <vector>

// The texts of the message boxes shown so far, in order.
inline std::vector<std::string> MessageTexts(const ScriptedDialogs &dialogs)
{
    std::vector<std::string> out;
    for (const DialogCall &c : dialogs.Calls())
        if (c.kind == DialogKind::Message)
            out.push_back(c.text);
    return out;
}

#endif
