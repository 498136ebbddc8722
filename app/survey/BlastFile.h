// The blast-point file (.bla): Windows text, "BLAST", one line "number,x,y" per point (section
// x to the right of the alignment looking ahead, y up, metres, 4 decimals), "END"; every line ends
// in CR LF and holds at most 255 characters. The reader ignores the stored numbers.
#ifndef SURVEY_BLASTFILE_H
#define SURVEY_BLASTFILE_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr std::size_t BlastLineMax = 255;

struct TBlastPoint {
    double x = 0.0, y = 0.0;
};

// The file's text for the X and Y cells of the grid's rows, in row order. A row is written when
// both cells, trimmed of blanks and control characters, are whole numbers; others are left out
// and the numbering goes on with the next written row.
std::string BlastFileText(const std::vector<std::pair<std::string, std::string>>& cells);

// Results of the readers.
enum : int {
    BlastReadDone = 1,   // read up to "END" or the end of the text
    BlastCannotOpen = 0, // the file could not be read
    BlastNotBlast = -1,  // the first line is not "BLAST" (letters in any case)
    BlastBadLine = -2,   // a line with fewer than three fields, a position that is no finite number
                         // ("1e400", "inf", "nan"), or a line longer than BlastLineMax
};

// The points of the text in order, replacing what `pts` held; a bad line ends the reading with the points before it kept.
// The last line counts whether or not a line end closes it.
int ReadBlastText(std::string_view text, std::vector<TBlastPoint>& pts);
int ReadBlastFile(const std::string& path, std::vector<TBlastPoint>& pts);

#endif
