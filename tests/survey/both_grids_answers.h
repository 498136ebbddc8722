// The answers to a command's two questions about the measured-data grids ("측점이 있습니다. 저장할까요
// ?", then "이중 측점이 있습니다. 저장할까요 ?"), one point in each: the command cancelled at the
// second question or its save, or going through.
#ifndef TESTS_SURVEY_BOTH_GRIDS_ANSWERS_H
#define TESTS_SURVEY_BOTH_GRIDS_ANSWERS_H

#include "ScriptedDialogs.h"

#include <functional>
#include <string>

struct BothGridsAnswer {
    const char* name;
    bool escOrCancel;  // needs questions that offer 취소
    // `first`: the file the first grid is saved to at 예.
    std::function<void(ScriptedDialogs&, const std::string& first)> script;
    bool goesOn, firstSaved;
};

inline const BothGridsAnswer bothGridsAnswers[] = {
    {"아니요, Esc", true, [](ScriptedDialogs& d, const std::string&) { d.AnswerMessage(IDNO).PressEscape(); }, false,
     false},
    {"아니요, 취소", true,
     [](ScriptedDialogs& d, const std::string&) { d.AnswerMessage(IDNO).AnswerMessage(IDCANCEL); }, false, false},
    {"아니요, 예 and the save dialog cancelled", false,
     [](ScriptedDialogs& d, const std::string&) { d.AnswerMessage(IDNO).AnswerMessage(IDYES).CancelFile(); }, false,
     false},
    {"예, Esc", true,
     [](ScriptedDialogs& d, const std::string& first) { d.AnswerMessage(IDYES).AnswerFile(first).PressEscape(); },
     false, true},
    {"예, 예 and the save dialog cancelled", false,
     [](ScriptedDialogs& d, const std::string& first) {
         d.AnswerMessage(IDYES).AnswerFile(first).AnswerMessage(IDYES).CancelFile();
     },
     false, true},
    {"아니요, 아니요", false, [](ScriptedDialogs& d, const std::string&) { d.AnswerMessage(IDNO).AnswerMessage(IDNO); },
     true, false},
    {"예, 아니요", false,
     [](ScriptedDialogs& d, const std::string& first) { d.AnswerMessage(IDYES).AnswerFile(first).AnswerMessage(IDNO); },
     true, true},
};

#endif
