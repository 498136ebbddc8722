// Design sections and the program-wide section list.
//
// A section holds 18 piece lists: 6 x (0 outline, 1 bottom line, 2 display line)
// + 3 x (0 left, 1 right) + (0 shotcrete, 1 excavation, 2 lining). The project file stores the
// counts and pieces in this order. Note that the operations number line kinds 0 outline,
// 1 display line, 2 bottom line, and layers 0 excavation, 1 shotcrete, 2 lining.
#ifndef MODEL_SECT_H
#define MODEL_SECT_H

#include "TSeg.h"

#include <memory>
#include <string>
#include <vector>

class TSect {
public:
    static constexpr int ListCount = 18;

    std::string Name;
    int PieceCounts[ListCount] = {};
    std::vector<std::unique_ptr<TSeg>> PieceLists[ListCount];

    // List number of a line kind (0 outline, 1 display, 2 bottom), side (-1, 1) and layer (0..2);
    // -1 when any of them is out of range.
    static int ListIndex(int lineKind, int side, int layer);

    void Clear();
    int ClearSegs(int lineKind, int layer);

    int InsertSeg(int index, int layer, TSeg piece, int side);
    int InsertBottomSeg(int index, int layer, TSeg piece, int side);
    int InsertDisplaySeg(int index, int layer, TSeg piece, int side);
    int GetSeg(int layer, TSeg &out, int side, int index) const;
    int GetBottomSeg(int layer, TSeg &out, int side, int index) const;
    int GetDisplaySeg(int layer, TSeg &out, int side, int index) const;
    int SegCount(int layer, int side) const;
    int BottomSegCount(int layer, int side) const;
    int DisplaySegCount(int layer, int side) const;
    int Recount(int layer);
    int RecountOutline(int layer, int side);
    int RecountBottom(int layer, int side);
    int RecountDisplay(int layer, int side);

    // Family-neutral forms of the above, by line kind (0 outline, 1 display line, 2 bottom line).
    int Insert(int lineKind, int index, int layer, TSeg piece, int side);
    int Get(int lineKind, int layer, TSeg &out, int side, int index) const;
    int Count(int lineKind, int layer, int side) const;
    int RecountKind(int lineKind, int layer, int side);

private:
    void SyncCounts();
};

// The program-wide list of sections, in ascending CP949 byte order of their names; positions are
// the section indexes. Sections are owned by the list's users: ClearSectList / DeleteSect free them.
extern std::vector<TSect *> SectList;
extern int SectCount;

// Position of the section named `name`; with create, a new empty section placed in name order.
// "변화구간" gives ZoneSectIndex (20001) and is never created. -1 when not found, or when a name to
// create cannot be kept in the project file (the message says why; see SectNameFitsProject). A
// typed name is held to the shorter limit before it gets here (SectNameFileRefusal).
int FindSectIndex(const std::string &name, bool create);
// Destroys every section and empties the list.
void ClearSectList();
// Destroys the section at a position; later sections move down. False for a bad position.
bool DeleteSect(int index);

#endif
