/*
 * Splits and joins path strings, asks the disk about files and folders, and settles on the one
 * folder that holds the program's data. The string functions never touch the disk; the
 * std::filesystem calls use their error_code forms, so a missing or unreadable path comes back as
 * false or empty instead of a filesystem exception. ProgramFolder ties them together: it has
 * ChooseProgramFolder pick a folder, creates it, fills it with SeedFolder and keeps the answer in
 * statics under a mutex.
 */
#include "FilePaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::size_t LastSeparator(const std::string &path) { return path.find_last_of("\\/"); }

bool EqualNoCase(const std::string &a, const std::string &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Folds A to Z only, so the result does not hang on the locale, and bytes of UTF-8
               // names above 127 must match exactly.
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

std::string UserHome()
{
    // An empty HOME counts as unset, and the account database is asked instead.
    if (const char *h = std::getenv("HOME"); h && *h)
        return h;
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return {};
}

} // namespace

std::string ExtractFileName(const std::string &path)
{
    std::size_t s = LastSeparator(path);
    return s == std::string::npos ? path : path.substr(s + 1);
}

std::string ExtractFilePath(const std::string &path)
{
    std::size_t s = LastSeparator(path);
    return s == std::string::npos ? std::string() : path.substr(0, s + 1);
}

std::string ExtractFileDir(const std::string &path)
{
    std::size_t s = LastSeparator(path);
    if (s == std::string::npos)
        return {};
    // For "/a" the separator is itself the folder; cutting before it would give an empty string,
    // which stands for no folder.
    if (s == 0)
        return path.substr(0, 1);
    return path.substr(0, s);
}

std::string ExtractFileExt(const std::string &path)
{
    std::size_t s = LastSeparator(path);
    std::size_t dot = path.find_last_of('.');
    // A dot before the last separator belongs to a folder name: "v1.2/readme" has no extension.
    if (dot == std::string::npos || (s != std::string::npos && dot < s))
        return {};
    return path.substr(dot);
}

std::string ChangeFileExt(const std::string &path, const std::string &ext)
{
    std::size_t s = LastSeparator(path);
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (s != std::string::npos && dot < s))
        return path + ext;
    return path.substr(0, dot) + ext;
}

std::string JoinPath(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool FileExists(const std::string &path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string &path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool ForceDirectories(const std::string &path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories reports false for a folder that was already there, so the outcome is
    // judged by whether the folder exists now.
    return DirectoryExists(path);
}

bool IsWritableDirectory(const std::string &path)
{
    // Creating an entry in a folder takes search permission as well as write permission.
    return DirectoryExists(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string FindFileNoCase(const std::string &folder, const std::string &name)
{
    if (name.empty())
        return {};
    std::string exact = JoinPath(folder.empty() ? std::string(".") : folder, name);
    std::error_code ec;
    if (fs::exists(exact, ec))
        return exact;
    std::vector<std::string> hits;
    // A folder that cannot be opened sets `ec`, and the loop ends before its first step.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (EqualNoCase(entry, name))
            hits.push_back(it->path().string());
    }
    if (hits.empty())
        return {};
    // Directory order is arbitrary; the smallest name keeps the answer stable.
    return *std::min_element(hits.begin(), hits.end());
}

std::string ExecutableFolder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return exe.parent_path().string();
}

std::string ChooseProgramFolder(const std::string &home, const std::string &exeDir, const std::string &userHome)
{
    if (!home.empty())
        return home;
    if (!exeDir.empty() && IsWritableDirectory(exeDir))
        return exeDir;
    return JoinPath(userHome.empty() ? std::string("/tmp") : userHome, ".local/share/gallerix");
}

bool SeedFolder(const std::string &folder, const std::string &resources)
{
    // Without a resources folder there is nothing to copy, which counts as success.
    if (!DirectoryExists(resources))
        return true;
    bool ok = true;
    std::error_code ec;
    const fs::path src(resources);
    for (fs::recursive_directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path rel = it->path().lexically_relative(src);
        fs::path dst = fs::path(folder) / rel;
        std::error_code e2;
        // The iterator gives a folder before its contents, so the target folder is made before its
        // files are copied.
        if (it->is_directory(e2)) {
            fs::create_directories(dst, e2);
            ok = ok && !e2;
        } else if (!fs::exists(dst, e2)) {
            fs::copy_file(it->path(), dst, e2);
            ok = ok && !e2;
        }
    }
    return ok && !ec;
}

std::string ProgramFolder()
{
    // Chosen, created and seeded once: every frame asks for its template here, and the
    // choice only changes when GALLERIX_HOME does.
    static std::mutex guard;
    static std::optional<std::string> chosenFor;
    static std::string folder;
    const char *env = std::getenv("GALLERIX_HOME");
    const std::string home = env ? env : "";
    std::lock_guard<std::mutex> lock(guard);
    // The optional is empty until the first choice, so an unset GALLERIX_HOME (`home` is "") still
    // differs from it on the first call.
    if (chosenFor == home)
        return folder;
    std::string exeDir = ExecutableFolder();
    folder = ChooseProgramFolder(home, exeDir, UserHome());
    // Stops at one character so that "/" stays the root.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    ForceDirectories(folder);
    if (!exeDir.empty())
        SeedFolder(folder, JoinPath(exeDir, "resources"));
    chosenFor = home;
    return folder;
}
