// Tunnel geometry model: values and seams shared by every part of the model.
//
// Notation used throughout the model:
//   section coordinates (x, y): x the horizontal distance from the section origin, + to the right
//     of the alignment looking towards increasing station; y the height above the section origin.
//     A left half has x <= 0, a right half x >= 0; both are stored from the crown outwards.
//   sta   station along the alignment (m); in a vertical shaft the height (m)
//   layer 0 excavation, 1 shotcrete, 2 lining (-1 all where an operation allows it)
//   side  -1 left, +1 right;  line kind 0 outline, 1 display line, 2 bottom line
//   azimuths in radians, clockwise from +y (section "up" or plan north)
//   break distance: + outside the outline (over-break), - inside (under-break)
//
// The model is plain C++: it never includes a window or a widget. What the program shows to the
// user or draws goes through the hooks below, which the GUI layer installs; until then they are
// silent, so every computation runs without a display.
#ifndef MODEL_COMMON_H
#define MODEL_COMMON_H

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// "No value could be computed" (the same number as Alinex and Geomex use).
inline constexpr double NoValue = -2.2204460492503132e16;
// Height above the bottom line when there is no bottom line to measure from.
inline constexpr double NoBottomLine = -10000.0;
// Section index that stands for the transition-zone section "변화구간".
inline constexpr int ZoneSectIndex = 20001;
// Name of the transition zone in the section-per-station table.
inline constexpr const char *ZoneSectName = "변화구간";

// Message seam: a plain message box (text, caption). The GUI installs the dialog service here;
// tests install a recorder. Empty: the message is dropped.
using TModelMessageHook = std::function<void(const std::string &text, const std::string &caption)>;
extern TModelMessageHook ModelMessageHook;
void ModelShowMessage(const std::string &text, const std::string &caption = "");
// While one lives, a text already shown through the seam is not shown again: a command that writes
// a file for each of many stations says a refusal they share once, not once per station.
class TModelMessagesOnce {
public:
    TModelMessagesOnce();
    ~TModelMessagesOnce();
    TModelMessagesOnce(const TModelMessagesOnce &) = delete;
    TModelMessagesOnce &operator=(const TModelMessagesOnce &) = delete;

private:
    TModelMessageHook saved_;
};

// While one lives, the texts through the seam are of one file among several read together: a text
// that does not name `path` gets it in front ("측정 파일을 읽을 수 없습니다." alone does not say which
// file it was), and the texts are kept, not shown, until the reading's outcome is known: a file
// that is refused has them as its reasons in the one message that names every refused file, a
// file that is taken has them shown (ShowKept) as the reader said them.
class TFileMessages {
public:
    explicit TFileMessages(const std::string &path);
    ~TFileMessages();
    TFileMessages(const TFileMessages &) = delete;
    TFileMessages &operator=(const TFileMessages &) = delete;
    // The texts kept, each naming the file, one below another; the path and `why` (the reason, a
    // blank or a line end in front) when the reader said nothing.
    std::string Refusal(const std::string &why) const;
    // The texts kept, shown through the seam as it was.
    void ShowKept() const;

private:
    std::string path_;
    TModelMessageHook saved_;
    std::vector<std::pair<std::string, std::string>> kept_;
};

// A name that the files must give back unchanged (a section name, the name of a section's drawing).
// True when every character has a CP949 form and none is a NUL (a fixed field would end the name
// there, a text file would not: the readers would disagree); otherwise the message seam says which
// character the files cannot hold and the caller refuses the name: no name is ever written with "?"
// in its place.
bool NameFitsFiles(const std::string &name);
// Why such a name cannot go into the files, "" when it can (the text NameFitsFiles shows).
std::string NameFileRefusal(const std::string &name);

// Section names have two limits, in CP949 bytes:
// - SectNameStoredMaxBytes: what the project file, the section-per-station table and the section
//   files keep whole (a field of 256 bytes ending with a NUL). A name read from a file is kept up
//   to this length.
// - SectNameMaxBytes: what the measuring target of the measured-section files (TMF, TIN) keeps
//   whole (a field of 100 bytes ending with a NUL). A typed name is held to it; a longer name read
//   from a file stays, and a measured file for that section is refused when it would be written.
inline constexpr std::size_t SectNameStoredMaxBytes = 255;
inline constexpr std::size_t SectNameMaxBytes = 99;
// Why a section name read from a file cannot be kept, "" when it can: a character NameFitsFiles
// refuses, or more CP949 bytes than SectNameStoredMaxBytes (the message says the limit).
std::string SectNameStoredRefusal(const std::string &name);
// Why a typed section name is refused, "" when it is not: the stored refusal, or more CP949 bytes
// than SectNameMaxBytes (the message says the limit).
std::string SectNameFileRefusal(const std::string &name);
// Why a measured-section file (TMF, TIN) cannot be written for a target of this section, "" when
// it can: the name is longer than SectNameMaxBytes. The text quotes the name and says what the
// surveyor can do.
std::string MeasFileNameRefusal(const std::string &name);
// A name in quotes as a message shows it; a long one by its first and last characters.
std::string QuotedName(const std::string &name);
// SectNameStoredRefusal as a check; the refusal goes through the message seam, quoting the name.
bool SectNameFitsProject(const std::string &name);
// The warning for a read whose sections include names the measured files cannot hold, naming
// them (in the order given); "" when there is none.
std::string LongSectNamesMessage(const std::vector<std::string> &names);
// That warning for the program's section list, through the message seam; nothing when no name is
// too long. The commands that read a project, a section file or a station-table file call it
// once, after the data is in place.
void WarnOfLongSectNames();

#endif
