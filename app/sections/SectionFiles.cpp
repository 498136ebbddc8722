// The file commands of the section page and its catalogue of stock sections.
#include "SectionFiles.h"

#include "BinaryIO.h"
#include "FilePaths.h"
#include "Fm1.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SectDb.h"
#include "SectFile.h"
#include "SectionEditing.h"
#include "SectionUi.h"

#include <QListWidget>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace SectionUi;

namespace {

// A full turn in radians, by which PiecePoints wraps an arc's sweep.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Points along a piece, enough for a small picture.
std::vector<QPointF> PiecePoints(const TSeg &p, int side)
{
    // Any kind other than 0 is drawn as a straight line, for which the two ends are enough.
    if (p.Kind != 0) return {{p.SX, p.SY}, {p.EX, p.EY}};
    // Right arcs run clockwise (growing azimuth) from start to end, left ones counter-clockwise.
    double sweep = side > 0 ? p.EAzm - p.SAzm : p.SAzm - p.EAzm;
    // fmod keeps the sign of the sweep, so an arc that crosses azimuth 0 is still negative here
    // and gets one turn added. A right arc from 6.0 to 0.5 gives -5.5, which becomes about 0.78.
    // Equal angles give a sweep of 0, not a full circle.
    sweep = std::fmod(sweep, kTwoPi);
    if (sweep < 0) sweep += kTwoPi;
    std::vector<QPointF> pts;
    constexpr int n = 24;
    for (int k = 0; k <= n; ++k) {
        // Azimuth 0 points along +y and grows towards +x, hence sin for x and cos for y. The
        // product is formed in double before it is divided by n, so nothing is truncated. Both
        // ends are included, which makes 25 points.
        const double a = p.SAzm + (side > 0 ? 1 : -1) * sweep * k / n;
        pts.emplace_back(p.CX + p.Radius * std::sin(a), p.CY + p.Radius * std::cos(a));
    }
    return pts;
}

// The item chosen in the catalogue; "" when none is.
std::string ChosenItem(const TF1 &f)
{
    const QListWidgetItem *item = f.AdvSmoothImageListBox1->currentItem();
    // A list can keep a current item that is no longer selected, so both are checked.
    return item && item->isSelected() ? FromQ(item->text()) : std::string();
}

// Fills the catalogue once, each picture drawn from its item.
void FillCatalogue(TF1 &f)
{
    QListWidget &list = *f.AdvSmoothImageListBox1;
    if (list.count() > 0) return;
    for (const char *name : StockSectItems) {
        TSegList left, right;
        std::vector<std::uint8_t> bytes;
        // An item that cannot be loaded leaves both lists empty. It is still listed, with a blank
        // picture, and choosing it goes through the checks of ReadSectDB.
        if (LoadFile(SectDbItemPath(f.ProgramFolder, name), bytes)) ReadSectDbBytes(bytes, left, right);
        // Passing the list as parent appends the item and hands its ownership to the list.
        auto *item = new QListWidgetItem(QIcon(SectionPicture(left, right, 100)), ToQ(name), &list);
        item->setToolTip(ToQ(name));
    }
}

} // namespace

int WriteSectDB(TF1 &f1, const std::string &path)
{
    // Passes the current outline lists, line kind 0, left half first, to the overload that takes
    // only a path and two lists.
    return WriteSectDB(path, EditorSectList(f1, 0, -1), EditorSectList(f1, 0, 1));
}

bool ReadSectDB(TF1 &f1, const std::string &itemName)
{
    const std::string path = SectDbItemPath(f1.ProgramFolder, itemName);
    if (!FileExists(path)) {
        Warn(NoSectDbMessage);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!LoadFile(path, bytes)) return false;
    TSegList left, right;
    // The pieces are read into local lists, and the grids are filled only after the status is
    // Read.
    switch (ReadSectDbBytes(bytes, left, right)) {
    case TSectDbStatus::BadVersion: Warn(BadVersionMessage); return false;
    case TSectDbStatus::Damaged: Warn(DamagedSectDbMessage); return false;
    case TSectDbStatus::Read: break;
    }
    ShowSectGrids(f1, 0, left, right);
    return true;
}

QPixmap SectionPicture(const TSegList &left, const TSegList &right, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::white);
    std::vector<std::vector<QPointF>> lines;
    for (int side : {-1, 1})
        for (const TSeg &p : side < 0 ? left : right) lines.push_back(PiecePoints(p, side));
    // Without a piece the bounds below would keep their start values and the scale would mean
    // nothing, so the picture stays white.
    if (lines.empty()) return picture;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto &l : lines)
        for (const QPointF &q : l) {
            minX = std::min(minX, q.x());
            maxX = std::max(maxX, q.x());
            minY = std::min(minY, q.y());
            maxY = std::max(maxY, q.y());
        }
    const double margin = size * 0.08;
    // The larger side sets one scale for both axes, which keeps the proportions. The floor of 1e-9
    // avoids a division by zero when all points coincide.
    const double extent = std::max({maxX - minX, maxY - minY, 1e-9});
    // For size 100 the margin is 8, leaving 84 pixels: an outline 10 wide and 12 high gets scale
    // 7.
    const double scale = (size - 2 * margin) / extent;
    // Centred, y up.
    const double ox = size / 2.0 - (minX + maxX) / 2.0 * scale, oy = size / 2.0 + (minY + maxY) / 2.0 * scale;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 160), 1.5));
    for (const auto &l : lines) {
        QPainterPath path;
        for (std::size_t k = 0; k < l.size(); ++k) {
            // Pixel rows grow downwards, so y is subtracted. With y from 0 to 12, scale 7 and size
            // 100, oy is 92: the top lands at 8 and the bottom at 92.
            const QPointF q(ox + l[k].x() * scale, oy - l[k].y() * scale);
            if (k == 0)
                path.moveTo(q);
            else
                path.lineTo(q);
        }
        painter.drawPath(path);
    }
    return picture;
}

// ---- the command panel's file commands ----

void TF1::btnOpenSecClick(TObject *)
{
    Guarded("Error - 42", [this] {
        const std::string path = AskFileToOpen(*this, "단면 데이타 파일(*.sec)|*.sec");
        if (path.empty()) return;
        // btnSaveSectDBClick takes the path from this hint to name its own file.
        btnOpenSec->SetHint(path);
        // Read whole first: a file that cannot be read leaves the sections as they are.
        TSectFileRead read;
        const int result = ReadSectFile(path, read);
        // Messages are shown whether or not the reading succeeded, before the result is judged.
        for (const TSectFileMessage &m : read.Messages) MessageBox(m.Text, m.Caption, WarnFlags);
        if (result != 1) {
            Warn(SectImportFailed);
            return;
        }
        ClearSectList();
        AddSectsToList(read);
        ShowSectList(*this);
        SaveProject("0");
        WarnOfLongSectNames();
    });
}

void TF1::btnSaveSectDBClick(TObject *)
{
    Guarded("Error - 43", [this] {
        const std::string opened = btnOpenSec->Hint();
        // After opening outline.sec the item goes to outline.001 beside it; with no file opened it
        // goes to Temp.001 in the program folder.
        const std::string path = opened.empty() ? JoinPath(ProgramFolder, "Temp.001") : ChangeFileExt(opened, ".001");
        btnSaveSectDB->SetHint(path);
        if (WriteSectDB(*this, path) != 1) {
            Warn(path + "\n\nDB 제원 저장을 실패했습니다.");
            return;
        }
        Inform(path + "\n\nDB 제원을 저장했습니다.", "확인");
    });
}

// ---- the catalogue ----

void TF1::pSectDBShow(TObject *)
{
    Guarded("pSectDBShow", [this] {
        FillCatalogue(*this);
        // Placed anew at each showing, 10 pixels from the panel's right edge, as the panel may
        // have changed its width.
        btnReadSectDB->move(AdvPanel9->width() - btnReadSectDB->width() - 10, btnReadSectDB->y());
        btnReadSectDB->SetVisible(true);
    });
}

void TF1::pSectDBHide(TObject *) { btnReadSectDB->SetVisible(false); }

void TF1::btnReadSectDBClick(TObject *)
{
    Guarded("Error - 44", [this] {
        const std::string name = ChosenItem(*this);
        // Asked before anything is cleared: without a choice the grids stay.
        if (name.empty()) {
            Warn("제원을 먼저 선택해 주십시요.");
            return;
        }
        MessageBox(SectDbAdvice, "주의", WarnFlags);
        ClearSectEditor(*this);
        if (!ReadSectDB(*this, name)) return;
        // ReadSectDB fills only the grids. The lists are read back from them here, before the view
        // is sized and the layer drawn.
        ReadSectGridL(*this, 0, EditorSectList(*this, 0, -1));
        ReadSectGridR(*this, 0, EditorSectList(*this, 0, 1));
        CrossForEditorLists(*this);
        DrawEditLayer(*this, 0);
        ZoomSectionView(*this);
    });
}

void TF1::AdvSmoothImageListBox1DblClick(TObject *) { btnReadSectDBClick(AdvSmoothImageListBox1); }
