#include "ShellSeams.h"

#include "Fm1.h"

void MakeSectNameList(TF1&) {}

void btnSelSectApplyClick(TF1&) {}

void cbDistanceInputClick(TF1&) {}
