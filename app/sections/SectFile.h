// The section data file (.sec): every registered section as text, in the
// V3.0 layout (outlines only) or the V7.5 layout (outline, display line and
// bottom line, each element marked with its side). Lines end with CR LF; names
// are CP949; numbers are fixed-point with 6 decimals; arc angles are packed
// D.MMSS section angles counter-clockwise from +x, seconds to the hundredth,
// each naming its end as the file gives it back. An arc of no sweep is no
// piece: it is neither written nor read.
//
//   Tunnel V7.5 section data file
//   <number of sections>
//   #<name>                      three blocks per section:
//   Excavation | Shotcrete | Lining
//   <number of elements>
//   Line | Arc | LA | AA | LB | AB      two lines per element
//   <data line>
//   ...
//   End
//
// Reading gives back what the writers wrote. An outline half is chained from
// the axis outward whichever order the file lists it in (pieces starting at
// one point taken by their shape, never by that order); display and bottom
// lines keep the order and direction the file gives them. A V7.5 arc whose
// angles name its points each its own, as this program writes them, runs
// counter-clockwise from its first point to its second, unless that is well
// over a half turn (another writer listing it start first); any other arc
// runs the short way its half runs. A half circle, whose points cannot tell,
// runs counter-clockwise from its first angle to its second: in V3.0 always,
// in V7.5 where each angle names its own point; otherwise the file's order
// decides: the side mark starts a right piece at its second point and a left
// one at its first, unless the element is listed end first. A V3.0 arc over
// the axis is cut there. A piece shorter than a millimetre and an arc of no
// sweep never reach a piece; nor does an element holding a number that is no
// finite one ("1e400", "inf", "nan" in any case, "1.#INF"): it is dropped,
// except that a V7.5 angle that is none is passed over and the points decide.
// A count of sections or of a block's elements that is no finite number
// refuses the file, naming the number as written with its line and what it
// counts (SectFileDamagedNumberText).
#ifndef SECTIONS_SECT_FILE_H
#define SECTIONS_SECT_FILE_H

#include "Sect.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TSectLayout { V30, V75 };

// What a save could not hold of a section: the whole section, when it has no
// piece the reader takes back (it is then not in the file at all, since its
// empty blocks would make a section the next save loses); in V3.0, which holds
// outlines only, its display and bottom lines; a piece holding a number that
// is no finite one; and a section written that would not be read back as it
// is, with the reasons it holds of those known (V3.0: an arc over 180
// degrees, a piece across the axis; V7.5: an arc well over 180 degrees).
struct TSectLeftOut {
    std::string Name;
    bool Whole = false;        // not in the file
    bool Pieces = false;       // the section has pieces
    bool Outline = false;      // ... and an outline
    bool DisplayLine = false;  // V3.0: its display line is left out
    bool BottomLine = false;   // V3.0: its bottom line is left out
    bool Changes = false;      // written, it reads back otherwise; of the reasons, those it holds:
    bool ArcOverHalfTurn = false;  // an arc the layout gives back the short way round
    bool AcrossAxis = false;       // V3.0: a piece reaching across the axis, which the reader cuts there
    int Unwritable = 0;        // pieces holding a number that is no finite one, not written
};

// The file text (CP949 bytes) of `sects` in list order, counting only those
// written; "" when none is. `leftOut` gets what could not be held.
std::string SectFileText(const std::vector<TSect *> &sects, TSectLayout layout,
                         std::vector<TSectLeftOut> *leftOut = nullptr);
// One line per section named in `leftOut`, for the save's summary.
std::vector<std::string> LeftOutLines(const std::vector<TSectLeftOut> &leftOut, TSectLayout layout);

// The registered sections written to `path`; 1 written, 0 when no section
// can be written (no file is made) or the file could not be written whole (an
// existing file then stays as it was). `leftOut` gets what could not be held.
int WriteSectFileV30(const std::string &path, std::vector<TSectLeftOut> *leftOut = nullptr);
int WriteSectFileV75(const std::string &path, std::vector<TSectLeftOut> *leftOut = nullptr);

// A message of the reader, shown by its caller in this order.
struct TSectFileMessage {
    std::string Text;
    std::string Caption;
};
inline constexpr const char *NotSectFileMessage = "단면 파일이 아닙니다.";
inline constexpr const char *NoSectionsMessage = "단면이 없습니다.";
inline constexpr const char *ArcOver180Message = "내각이 180도 초과하는 호가 있습니다.\n\n수정 후 사용하세요!.";
inline constexpr const char *DamagedSectFileMessage = "단면 파일 형태가 틀립니다.";
// The refusal of a count that is no finite number: DamagedSectFileMessage, then
// "<line> 번째 줄: <what> \"<number as written>\" 값이 숫자가 아닙니다."; `what` is
// "단면 수" or "단면 \"<name>\" <block word> 요소 수".
std::string SectFileDamagedNumberText(int line, const std::string &what, std::string_view written);
inline constexpr const char *ZoneBlockMessage =
    "\"변화구간\"은 구간별 단면의 변화구간을 뜻하는 이름이라 이 이름의 단면은 읽지 않았습니다.";

// What a read gave: sections of their own, in name order, not yet in the
// program's section list.
struct TSectFileRead {
    std::vector<std::unique_ptr<TSect>> Sections;
    std::vector<TSectFileMessage> Messages;
};

// Reads file text of either layout into `read` (emptied first). 1 read; 0 when
// the text is no section data file, holds no section, or holds a count that is
// no finite number (named, see SectFileDamagedNumberText).
int ReadSectText(std::string_view bytes, TSectFileRead &read);
// The same from a file; 0 without a message when it cannot be read.
int ReadSectFile(const std::string &path, TSectFileRead &read);

// Adds the sections read to the program's section list: a name already there
// gets the pieces appended to its lists.
void AddSectsToList(TSectFileRead &read);

// The file at `path` read and its sections added to the program's section
// list; the messages go through the model's message seam. 1 read; 0 not read,
// the section list unchanged.
int ReadSectFile(const std::string &path);

#endif
