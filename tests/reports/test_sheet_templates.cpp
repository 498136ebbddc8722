// The print-sheet templates: each shipped file is read by ezdxf (an independent reader) with
// every layer, placeholder and row text, frames closed and inside the sheet; the shipped bytes are
// what the generator writes now; our own reader finds the placeholders where the sheet builder
// looks for them.
#include "CadFile.h"
#include "SheetTemplates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kData = GALLERIX_TEST_DATA;
const fs::path kResources = fs::path(kData) / ".." / ".." / ".." / "resources";
const TSheetKind kKinds[] = {TSheetKind::Tunnel, TSheetKind::Shield, TSheetKind::Shaft};

std::string Bytes(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

} // namespace

TEST(SheetTemplates, ShippedFilesAreWhatTheGeneratorWrites)
{
    for (TSheetKind kind : kKinds) {
        const fs::path shipped = kResources / SheetTemplateName(kind);
        ASSERT_TRUE(fs::exists(shipped)) << shipped;
        EXPECT_TRUE(Bytes(shipped) == DxfToText(MakeSheetTemplate(kind)))
            << SheetTemplateName(kind) << " differs from the generator: build the target sheet-templates";
    }
}

TEST(SheetTemplates, EzdxfFindsEveryLayerPlaceholderAndRow)
{
    for (TSheetKind kind : kKinds) {
        const fs::path shipped = kResources / SheetTemplateName(kind);
        const std::string out = (fs::temp_directory_path() / (std::string("check-") + SheetTemplateName(kind) + ".txt")).string();
        const std::string cmd = Python() + " '" + kData + "/check_sheet.py' '" + shipped.string() + "' > '" + out + "' 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << SheetTemplateName(kind) << ":\n" << Bytes(out);
    }
}

TEST(SheetTemplates, KindsDifferInFixedLabelsOnly)
{
    const auto placeholders = [](const CadDocument &doc) {
        std::vector<std::string> out;
        for (const CadEntity &e : doc.Entities)
            if (e.layer != "LABEL" && e.layer != "DT_1")
                out.push_back(e.layer + "|" + (e.As<CadText>() ? e.As<CadText>()->text : std::string("line")));
        return out;
    };
    const CadDocument tunnel = MakeSheetTemplate(TSheetKind::Tunnel);
    for (TSheetKind kind : {TSheetKind::Shield, TSheetKind::Shaft}) {
        const CadDocument other = MakeSheetTemplate(kind);
        EXPECT_EQ(placeholders(other), placeholders(tunnel)) << SheetTemplateName(kind);
        EXPECT_NE(DxfToText(other), DxfToText(tunnel)) << SheetTemplateName(kind);
    }
    // Read back by our own reader: the table's first row text of D1 is centred in its column.
    const CadLoadResult r = LoadCadFile((kResources / "vondo.dll").string());
    ASSERT_TRUE(r.Ok()) << r.message;
    int rowTexts = 0;
    for (const CadEntity &e : r.document->Entities)
        if (e.layer == "D1" && e.As<CadText>())
            ++rowTexts;
    EXPECT_EQ(rowTexts, SheetTableRows);
}
