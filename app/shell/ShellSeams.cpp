#include "ShellSeams.h"

#include "FilePaths.h"
#include "Fm1.h"

void MakeSectNameList(TF1&) {}

void btnSelSectApplyClick(TF1&) {}

void cbDistanceInputClick(TF1&) {}

int SaveProjectFile(TF1& f1, const std::string& path)
{
    const bool temporary = path == "0";
    f1.ProjectSaveBegins(temporary);
    return 0;
}

bool SetProjectFile(TF1& f1, const std::string& path)
{
    std::string file = path;
    if (path == "0") {
        if (f1.ProjectFile.empty()) return true;
        file = f1.ProjectFile;
    }
    f1.ProjectFile = file;
    f1.ProjectName = ExtractFileName(file);
    f1.ProjectFolder = ExtractFileDir(file);
    // a.tpf gives the name a: a three-letter extension starting with t is cut.
    const std::string& n = f1.ProjectName;
    if (n.size() > 4 && n[n.size() - 4] == '.' && (n[n.size() - 3] == 't' || n[n.size() - 3] == 'T'))
        f1.ProjectName = n.substr(0, n.size() - 4);
    f1.LabelPrjName->SetCaption(f1.ProjectName);
    f1.LabelPrjName->SetHint(f1.ProjectFolder);
    SettingsWriteBatch batch;
    WriteSetting(f1.SettingsPath, Setting::FOLDER, f1.ProjectFolder);
    WriteSetting(f1.SettingsPath, Setting::NAME, f1.ProjectName);
    WriteSetting(f1.SettingsPath, Setting::FILE, f1.ProjectFile);
    return batch.Failures() == 0;
}
