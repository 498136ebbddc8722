// Print settings: the PRINT keys shown on the print page, and the drawing adjustment ("도면 조정")
// that edits them in the print information dialog and writes them back.
#include "FmPrtData.h"
#include "Fm1.h"

#include "DataGridRows.h"
#include "Failures.h"
#include "PrintCommands.h"
#include "IniProfile.h"
#include "Settings.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

namespace {

using namespace Setting;

const std::array<const SettingKey *, 7> ColourKeys = {&STADIFFCOLOR, &YGCOLOR, &MGCOLOR, &TECOLOR,
                                                      &TSCOLOR,      &TLCOLOR, &CLCOLOR};
const std::array<const SettingKey *, 7> ViewKeys = {&STADIFFVIEW, &DXFVIEW, &E_VIEW, &S_VIEW,
                                                    &L_VIEW,      &BT_VIEW, &AD_VIEW};

} // namespace

std::string ProjectTitleKey(const std::string &projectFile)
{
    // FNV-1a: fixed for good, since the keys already written must be found again.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char c : projectFile)
        h = (h ^ c) * 0x100000001b3ull;
    char key[24];
    std::snprintf(key, sizeof key, "T2_%016llx", static_cast<unsigned long long>(h));
    return key;
}

std::optional<std::string> StoredProjectTitle(const std::string &settingsPath, const std::string &projectFile)
{
    if (CellEmpty(projectFile))
        return std::nullopt;
    // A default no title is: a missing key and an empty title read alike otherwise.
    const std::string missing = "\x01";
    const std::string own = GetPrivateProfileString(ProjectTitleSection, ProjectTitleKey(projectFile), missing,
                                                    Setting::T2.Size, settingsPath);
    if (own != missing)
        return own;
    if (ReadSetting(settingsPath, PrintTitleProject) == projectFile)
        return ReadSetting(settingsPath, Setting::T2);
    return std::nullopt;
}

bool WriteProjectTitle(const std::string &settingsPath, const std::string &projectFile, const std::string &title)
{
    if (CellEmpty(projectFile))
        return true;
    const std::string key = ProjectTitleKey(projectFile);
    return WriteSetting(settingsPath, SettingKey{ProjectTitleSection, key.c_str(), "", Setting::T2.Size}, title);
}

std::vector<TPanel *> TF1::PrintColourPanels() const { return {btnSTADIFF, btnYeogul, btnMigul, btnTE, btnTS, btnTL, btnCL}; }

std::vector<TCheckBox *> TF1::PrintViewBoxes() const { return {cbStaDiff, cbDXFP, cbEp, cbSp, cbLp, cbBTp, cbADp}; }

void TF1::pPrtShow()
{
    if (!PrintFrame)
        return;
    try {
        const std::string &f = SettingsPath;
        TEdit *titles[] = {edT1, edT2, edT3, edT4, edT5};
        const SettingKey *titleKeys[] = {&T1, &T2, &T3, &T4, &T5};
        for (int i = 0; i < 5; ++i)
            titles[i]->SetText(ReadSetting(f, *titleKeys[i]));
        // 프로젝트 is the open project's: the title stored for it, else its name (a title stored
        // in the project open before would follow every project opened after it).
        const std::optional<std::string> own = StoredProjectTitle(f, ProjectFile);
        if (own && !CellEmpty(*own) && *own != "__")
            edT2->SetText(*own);
        else if (!CellEmpty(ProjectName))
            edT2->SetText(ProjectName);
        const std::vector<TPanel *> panels = PrintColourPanels();
        // A colour never stored keeps the swatch's own: the views draw with these panels, and
        // an unwritten key would otherwise turn them black.
        for (std::size_t i = 0; i < panels.size(); ++i)
            if (const std::optional<int> colour = ReadStoredColour(f, *ColourKeys[i]))
                panels[i]->SetColor(*colour);
        const std::vector<TCheckBox *> boxes = PrintViewBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->SetChecked(ReadSettingInt(f, *ViewKeys[i]) != 0);
        // A number that is not finite shows the key's default, as the sheet would take it.
        constexpr double inf = std::numeric_limits<double>::infinity();
        edScale->SetText(ReadSettingNumberText(f, PRTSCALE, PRTSCALE.Default, false, -inf, inf));
        edCX->SetText(ReadSettingNumberText(f, PRTCX, PRTCX.Default, false, -inf, inf));
        edCY->SetText(ReadSettingNumberText(f, PRTCY, PRTCY.Default, false, -inf, inf));
    } catch (...) {
        ShowMessage("Error - 118");
    }
}

void TF1::btnPrtColorClick(TObject *)
{
    try {
        TFPrtData dlg(this);
        dlg.ShowPanel(2);
        const std::vector<TPanel *> pagePanels = PrintColourPanels(), dlgPanels = dlg.ColourPanels();
        const std::vector<TCheckBox *> pageBoxes = PrintViewBoxes(), dlgBoxes = dlg.ViewBoxes();
        TEdit *pageEdits[] = {edScale, edCX, edCY, edPTSizeRate};
        TEdit *dlgEdits[] = {dlg.edScale, dlg.edCX, dlg.edCY, dlg.edPTSizeRate};
        for (std::size_t i = 0; i < pagePanels.size(); ++i)
            dlgPanels[i]->SetColor(pagePanels[i]->Color());
        for (std::size_t i = 0; i < pageBoxes.size(); ++i)
            dlgBoxes[i]->SetChecked(pageBoxes[i]->Checked());
        for (int i = 0; i < 4; ++i)
            dlgEdits[i]->SetText(pageEdits[i]->Text());
        if (dlg.ShowModal() != mrOk)
            return;
        for (std::size_t i = 0; i < pagePanels.size(); ++i)
            pagePanels[i]->SetColor(dlgPanels[i]->Color());
        for (std::size_t i = 0; i < pageBoxes.size(); ++i)
            pageBoxes[i]->SetChecked(dlgBoxes[i]->Checked());
        for (int i = 0; i < 4; ++i)
            pageEdits[i]->SetText(dlgEdits[i]->Text());

        const std::string &f = SettingsPath;
        {
            SettingsWriteBatch batch;
            for (std::size_t i = 0; i < pagePanels.size(); ++i)
                WriteSetting(f, *ColourKeys[i], std::to_string(pagePanels[i]->Color()));
            for (std::size_t i = 0; i < pageBoxes.size(); ++i)
                WriteSettingFlag(f, *ViewKeys[i], pageBoxes[i]->Checked());
            WriteSetting(f, PRTSCALE, edScale->Text());
            WriteSetting(f, PRTCX, edCX->Text());
            WriteSetting(f, PRTCY, edCY->Text());
            WriteSetting(f, PRTPTSIZERATE, edPTSizeRate->Text());
            WriteSetting(f, PG_DATA_CNT, std::to_string(RowsPerPage));
        }

        ShowWaitPanel();
        struct Hide {
            TF1 &f1;
            ~Hide()
            {
                if (PrintFrame)
                    PrintFrame->SetVisible(true);
                f1.HideWaitPanel();
            }
        } hide{*this};
        if (PrintFrame)
            PrintFrame->SetVisible(false);
        if (lbPageList->ItemIndex() < 0 && lbPageList->Count() > 0)
            lbPageList->SetItemIndex(0);
        BuildPrintSheet(lbPageList->ItemIndex() + 1, PrintPoints);
    } catch (...) {
        QuietFailure("btnPrtColorClick");
    }
}
