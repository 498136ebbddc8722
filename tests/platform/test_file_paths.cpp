/*
 * Checks the path and folder helpers in two ways. The name functions work on plain strings, so
 * their tests use tables of paths that need not exist. Lookup, existence, seeding and program
 * folder tests run on real files in a temporary folder that the fixture creates before each test
 * and removes afterwards.
 */
#include "BinaryIO.h"
#include "FilePaths.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(FilePaths, NameParts)
{
    struct PathCase {
        std::string path, name, filePath, dir, ext;
    };
    // Both separators count, even mixed in one path. The folder form without its trailing
    // separator keeps it for the root, since "/" stripped would be empty: "/GX7.cfg" gives "/" for
    // both. A dot in a folder name starts no extension, so "/home/u/a.b/c" has none.
    const std::vector<PathCase> cases = {
        {"C:\\터널\\proj\\A.tpf", "A.tpf", "C:\\터널\\proj\\", "C:\\터널\\proj", ".tpf"},
        {"/home/u/a.b/c", "c", "/home/u/a.b/", "/home/u/a.b", ""},
        {"/home/u\\mixed/x.TMF", "x.TMF", "/home/u\\mixed/", "/home/u\\mixed", ".TMF"},
        {".\\Tastrel.dll", "Tastrel.dll", ".\\", ".", ".dll"},
        {"plain.sec", "plain.sec", "", "", ".sec"},
        {"/GX7.cfg", "GX7.cfg", "/", "/", ".cfg"},
        {"dir/", "", "dir/", "dir", ""},
        {"", "", "", "", ""},
        {"a.tar.gz", "a.tar.gz", "", "", ".gz"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtractFileName(c.path), c.name);
        EXPECT_EQ(ExtractFilePath(c.path), c.filePath);
        EXPECT_EQ(ExtractFileDir(c.path), c.dir);
        EXPECT_EQ(ExtractFileExt(c.path), c.ext);
    }
}

TEST(FilePaths, ChangeFileExt)
{
    EXPECT_EQ(ChangeFileExt("/p/exp.cpr", ".ROD"), "/p/exp.ROD");
    EXPECT_EQ(ChangeFileExt("/p/exp", ".SEC"), "/p/exp.SEC");
    EXPECT_EQ(ChangeFileExt("/p.d/exp", ".SEL"), "/p.d/exp.SEL"); // dot of a folder is no extension
    EXPECT_EQ(ChangeFileExt("C:\\p.d\\exp", ".ELE"), "C:\\p.d\\exp.ELE");
    EXPECT_EQ(ChangeFileExt("a.b.c", ".x"), "a.b.x");
    EXPECT_EQ(ChangeFileExt("name.tpf", ""), "name");
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    // A separator is added only where one is lacking, and none after an empty folder, which would
    // turn the relative "b" into "/b".
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
}

class FileFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/gx-files-XXXXXX";
        // mkdtemp writes the generated name over the X's, so it needs a writable array. If it
        // fails, the assertion leaves SetUp and the test body is skipped.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Touch(const std::string &rel, const std::string &text = "x")
    {
        fs::create_directories(fs::path(dir_ + "/" + rel).parent_path());
        ASSERT_TRUE(SaveTextFile(dir_ + "/" + rel, text));
    }
    std::string dir_;
};

TEST_F(FileFolder, FindFileNoCase)
{
    Touch("exp/EXPORT.IPT");
    // This name and the next differ only in case, so the test needs a file system that keeps them
    // as two files.
    Touch("exp/Export.rod");
    Touch("exp/export.ROD");
    Touch("exp/한글.SEC");
    const std::string exp = dir_ + "/exp";
    EXPECT_EQ(FindFileNoCase(exp, "export.ipt"), exp + "/EXPORT.IPT");
    EXPECT_EQ(FindFileNoCase(exp, "EXPORT.IPT"), exp + "/EXPORT.IPT");
    // The exact name wins; otherwise the answer does not depend on directory order.
    EXPECT_EQ(FindFileNoCase(exp, "export.ROD"), exp + "/export.ROD");
    // Neither candidate matches exactly. "Export.rod" is expected over "export.ROD", as 'E' sorts
    // before 'e' in byte order.
    EXPECT_EQ(FindFileNoCase(exp, "EXPORT.rod"), exp + "/Export.rod");
    EXPECT_EQ(FindFileNoCase(exp, "한글.sec"), exp + "/한글.SEC");
    EXPECT_EQ(FindFileNoCase(exp, "missing.off"), "");
    EXPECT_EQ(FindFileNoCase(exp, ""), "");
    EXPECT_EQ(FindFileNoCase(dir_ + "/nofolder", "a"), "");
}

TEST_F(FileFolder, ExistenceTests)
{
    Touch("f.txt");
    EXPECT_TRUE(FileExists(dir_ + "/f.txt"));
    EXPECT_FALSE(FileExists(dir_));
    EXPECT_FALSE(FileExists(dir_ + "/g.txt"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(DirectoryExists(dir_));
    EXPECT_FALSE(DirectoryExists(dir_ + "/f.txt"));
    EXPECT_TRUE(ForceDirectories(dir_ + "/a/b/c"));
    EXPECT_TRUE(DirectoryExists(dir_ + "/a/b/c"));
    // f.txt is a regular file, so no folder can be made beneath it.
    EXPECT_FALSE(ForceDirectories(dir_ + "/f.txt/sub"));
}

TEST_F(FileFolder, ChooseProgramFolder)
{
    const std::string exe = dir_ + "/bin";
    ASSERT_TRUE(ForceDirectories(exe));
    EXPECT_EQ(ChooseProgramFolder("/home/x/gh", exe, "/home/u"), "/home/x/gh");
    EXPECT_EQ(ChooseProgramFolder("", exe, "/home/u"), exe);
    // A program folder that does not exist is passed over like an empty one, and the choice falls
    // to the folder under the user's home.
    EXPECT_EQ(ChooseProgramFolder("", dir_ + "/missing", "/home/u"), "/home/u/.local/share/gallerix");
    EXPECT_EQ(ChooseProgramFolder("", "", "/home/u"), "/home/u/.local/share/gallerix");
}

TEST_F(FileFolder, SeedCopiesOnlyMissingFiles)
{
    Touch("res/Init.dll", "template");
    Touch("res/vondo.dll", "sheet");
    Touch("res/SECTDB/A.001", "item");
    // Same name as a resource but different text, so an overwrite would show in the check below.
    Touch("home/vondo.dll", "user's own");
    ASSERT_TRUE(SeedFolder(dir_ + "/home", dir_ + "/res"));
    std::string s;
    ASSERT_TRUE(LoadTextFile(dir_ + "/home/Init.dll", s));
    EXPECT_EQ(s, "template");
    ASSERT_TRUE(LoadTextFile(dir_ + "/home/vondo.dll", s));
    EXPECT_EQ(s, "user's own");
    ASSERT_TRUE(LoadTextFile(dir_ + "/home/SECTDB/A.001", s));
    EXPECT_EQ(s, "item");
    // No resources folder: nothing to do.
    EXPECT_TRUE(SeedFolder(dir_ + "/home", dir_ + "/nores"));
}

TEST_F(FileFolder, ProgramFolderFollowsGallerixHome)
{
    const char *old = std::getenv("GALLERIX_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. From here on, old only
    // tells whether the variable was set.
    const std::string saved = old ? old : "";
    const std::string home = dir_ + "/new/home";
    ::setenv("GALLERIX_HOME", (home + "/").c_str(), 1);
    const std::string folder = ProgramFolder();
    // An unset variable and an empty one both leave saved empty, so the pointer decides between
    // restoring and unsetting. This comes before the checks, so later tests see the original
    // environment.
    if (old)
        ::setenv("GALLERIX_HOME", saved.c_str(), 1);
    else
        ::unsetenv("GALLERIX_HOME");
    // The variable was given with a trailing slash; the result comes back without it.
    EXPECT_EQ(folder, home);
    // Nothing above creates this folder, so its existence shows that ProgramFolder made it, parent
    // included.
    EXPECT_TRUE(DirectoryExists(home));
    EXPECT_FALSE(ExecutableFolder().empty());
}

} // namespace
