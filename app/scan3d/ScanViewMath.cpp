/*
 * Computes the scan view's matrices, box fit, panning and mouse state without touching the GL, and
 * keeps the table of display lists. ResetGLView chooses the view box and centre, SetGLProjection
 * fits viewport and projection to that box, and turns and zooms then change only the modelview
 * about the centre. The pan stays in pixels; GLFrameModelview converts it for each frame through
 * the current viewport and matrices, so these have to be set first. The table, its id counter and
 * the scene box are globals shared with the code that compiles and draws the lists.
 */
#include "ScanViewMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::vector<tagScanDBInfo> ScanGLLists;
int LastGLListId = 0;
TGLBox ScanSceneBox;

namespace {

// Column-major: row 0, column 3, the x translation, is M[12].
double& At(TGLMatrix& m, int row, int col) { return m.M[col * 4 + row]; }
double At(const TGLMatrix& m, int row, int col) { return m.M[col * 4 + row]; }

double Distance(const TGLPoint3& a, const TGLPoint3& b)
{
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) + (a.Z - b.Z) * (a.Z - b.Z));
}

TGLPoint3 BoxCentre(const TGLBox& b)
{
    return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2, (b.Near + b.Far) / 2};
}

// Turns or scales the modelview about the view centre.
void AboutCentre(TScanViewState& view, const TGLMatrix& change)
{
    const TGLPoint3 c = view.GLViewCentre;
    // Read from right to left: the centre goes to the origin, the change applies there, and the
    // shift back follows before the old modelview. With the centre at x 10 and a scale of 1.2, a
    // point at 11 goes to 1, 1.2 and 11.2, while 10 stays at 10.
    view.ModelView = GLMultiply(GLMultiply(GLMultiply(view.ModelView, GLTranslation(c.X, c.Y, c.Z)), change),
                                GLTranslation(-c.X, -c.Y, -c.Z));
}

} // namespace

// Relies on a default-built TGLMatrix being the identity, as do the builders below, which set only
// the entries that differ.
TGLMatrix GLIdentity() { return TGLMatrix{}; }

TGLMatrix GLMultiply(const TGLMatrix& a, const TGLMatrix& b)
{
    TGLMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += At(a, i, k) * At(b, k, j);
            At(r, i, j) = s;
        }
    return r;
}

TGLMatrix GLTranslation(double x, double y, double z)
{
    TGLMatrix m;
    m.M[12] = x;
    m.M[13] = y;
    m.M[14] = z;
    return m;
}

TGLMatrix GLScaling(double s)
{
    TGLMatrix m;
    m.M[0] = m.M[5] = m.M[10] = s;
    return m;
}

TGLMatrix GLRotation(double degrees, double x, double y, double z)
{
    const double len = std::sqrt(x * x + y * y + z * z);
    if (!(len > 0.0)) return GLIdentity();
    x /= len;
    y /= len;
    z /= len;
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    TGLMatrix m;
    At(m, 0, 0) = x * x * t + c;
    At(m, 0, 1) = x * y * t - z * s;
    At(m, 0, 2) = x * z * t + y * s;
    At(m, 1, 0) = y * x * t + z * s;
    At(m, 1, 1) = y * y * t + c;
    At(m, 1, 2) = y * z * t - x * s;
    At(m, 2, 0) = x * z * t - y * s;
    At(m, 2, 1) = y * z * t + x * s;
    At(m, 2, 2) = z * z * t + c;
    return m;
}

// Looking from (0, 0, 1) at the origin with +Y up leaves the axes as they are and moves the
// scene one unit away.
TGLMatrix GLDefaultView() { return GLTranslation(0.0, 0.0, -1.0); }

TGLPoint3 GLTransform(const TGLMatrix& m, const TGLPoint3& p)
{
    return {At(m, 0, 0) * p.X + At(m, 0, 1) * p.Y + At(m, 0, 2) * p.Z + At(m, 0, 3),
            At(m, 1, 0) * p.X + At(m, 1, 1) * p.Y + At(m, 1, 2) * p.Z + At(m, 1, 3),
            At(m, 2, 0) * p.X + At(m, 2, 1) * p.Y + At(m, 2, 2) * p.Z + At(m, 2, 3)};
}

bool GLInvert(const TGLMatrix& m, TGLMatrix& out)
{
    // Gauss-Jordan with partial pivoting on [m | I].
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = At(m, i, j);
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // Rejects a zero, NaN or infinite pivot before dividing by it; out has not been written at
        // this point.
        if (!(std::fabs(a[pivot][col]) > 1e-300) || !std::isfinite(a[pivot][col])) return false;
        if (pivot != col)
            for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
        const double d = a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            const double f = a[r][col];
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[col][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) At(out, i, j) = a[i][j + 4];
    return true;
}

void StartGLBox(TGLBox& box, const TGLPoint3& p) { box = {p.X, p.Y, p.Z, p.X, p.Y, p.Z}; }

void GrowGLBox(TGLBox& box, const TGLPoint3& p)
{
    box.Left = std::min(box.Left, p.X);
    box.Right = std::max(box.Right, p.X);
    box.Bottom = std::min(box.Bottom, p.Y);
    box.Top = std::max(box.Top, p.Y);
    box.Near = std::min(box.Near, p.Z);
    box.Far = std::max(box.Far, p.Z);
}

void ResetGLView(TScanViewState& view, bool haveLists, const TGLBox& sceneBox)
{
    view.GLPan = {};
    view.GLPanAnchorX = view.GLPanAnchorY = 0;
    view.GLViewBox = haveLists ? sceneBox : UnitGLBox;
    const TGLBox& b = view.GLViewBox;
    const TGLPoint3 c = BoxCentre(b);
    view.GLViewCentre = c;
    // A box of 4 x 4 x 2 has its corner 3 from the centre, so the distance is 9 and the light
    // offsets below are 9 as well.
    view.GLCamDist = 3.0 * Distance(c, {b.Left, b.Top, b.Near});
    const double d = view.GLCamDist;
    const double pos[3][3] = {{c.X - d, c.Y + d, c.Z + d}, {c.X, c.Y, c.Z + d}, {c.X + d, c.Y + d, c.Z + d}};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) view.GLLightPos[i][k] = static_cast<float>(pos[i][k]);
        view.GLLightPos[i][3] = 0.0f;
    }
}

TGLPoint3 GLRotationAxis(const TGLMatrix& modelview, int axis)
{
    const double* m = modelview.M;
    const double e[3] = {axis == 0 ? 1.0 : 0.0, axis == 0 ? 0.0 : 1.0, 0.0};
    // Multiplies by the transposed matrix, which undoes a rotation. Zoom only lengthens the
    // result, and GLRotation normalises it.
    return {e[0] * m[0] + e[1] * m[1] + e[2] * m[2] + m[3], e[0] * m[4] + e[1] * m[5] + e[2] * m[6] + m[7],
            e[0] * m[8] + e[1] * m[9] + e[2] * m[10] + m[11]};
}

void RotateGLView(TScanViewState& view, int axis, double degrees)
{
    const TGLPoint3 a = GLRotationAxis(view.ModelView, axis);
    AboutCentre(view, GLRotation(degrees, a.X, a.Y, a.Z));
}

void ZoomGLView(TScanViewState& view, double factor) { AboutCentre(view, GLScaling(factor)); }

bool FitGLOrtho(const TGLBox& box, double aspect, TGLOrtho& ortho, const TGLMatrix& modelview)
{
    const TGLPoint3 c = BoxCentre(box);
    const TGLPoint3 p1 = GLTransform(modelview, {box.Left, box.Top, box.Near});
    const TGLPoint3 p2 = GLTransform(modelview, {box.Right, box.Bottom, box.Far});
    const double r = Distance(p1, p2) / 2;
    const double d = std::max(Distance(c, {box.Left, box.Top, box.Near}), r);
    const double zmin = std::min(p1.Z, p2.Z), zmax = std::max(p1.Z, p2.Z);
    // Depth runs evenly from -m to m, with d and 1 as margin. For a 4 x 4 x 2 box about the origin
    // under the identity, d is 3, the corners lie at z -1 and 1, and m is 5.
    const double m = std::max(std::fabs(zmin - d - 1), std::fabs(zmax + d + 1));
    const double dx = box.Right - box.Left, dy = box.Top - box.Bottom;
    if (dy == 0.0 || !(aspect > 0.0)) return false;
    ortho = {box.Left, box.Right, box.Bottom, box.Top, -m, m};
    // The extent taken from the aspect is centred on the box: at aspect 2, a box 4 wide and 1 high
    // gets height 2, one 2 wide and 4 high gets width 8.
    if (dx / dy > 1.0) {
        ortho.Bottom = c.Y - dx / aspect / 2;
        ortho.Top = ortho.Bottom + dx / aspect;
    } else {
        ortho.Left = c.X - dy * aspect / 2;
        ortho.Right = ortho.Left + dy * aspect;
    }
    return true;
}

TGLMatrix GLOrthoMatrix(const TGLOrtho& o)
{
    TGLMatrix m;
    m.M[0] = 2.0 / (o.Right - o.Left);
    m.M[5] = 2.0 / (o.Top - o.Bottom);
    // Negative because the GL looks along -Z: with depth -5 to 5, eye z -5 comes out as 1, the far
    // end.
    m.M[10] = -2.0 / (o.Far - o.Near);
    m.M[12] = -(o.Right + o.Left) / (o.Right - o.Left);
    m.M[13] = -(o.Top + o.Bottom) / (o.Top - o.Bottom);
    m.M[14] = -(o.Far + o.Near) / (o.Far - o.Near);
    return m;
}

void SetGLProjection(TScanViewState& view, int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    view.Viewport[0] = view.Viewport[1] = 0;
    view.Viewport[2] = width;
    view.Viewport[3] = height;
    TGLOrtho o;
    view.Projection = FitGLOrtho(view.GLViewBox, double(width) / height, o, view.ModelView) ? GLOrthoMatrix(o)
                                                                                             : GLIdentity();
}

bool GLUnproject(double x, double y, double winZ, const TGLMatrix& modelview, const TGLMatrix& projection,
                 const int viewport[4], TGLPoint3& out)
{
    if (viewport[2] == 0 || viewport[3] == 0) return false;
    TGLMatrix inv;
    if (!GLInvert(GLMultiply(projection, modelview), inv)) return false;
    // Maps the viewport to -1..1: its left edge gives -1, its middle 0, its right edge 1.
    const double ndc[4] = {2.0 * (x - viewport[0]) / viewport[2] - 1.0, 2.0 * (y - viewport[1]) / viewport[3] - 1.0,
                           2.0 * winZ - 1.0, 1.0};
    double r[4];
    for (int i = 0; i < 4; ++i) {
        r[i] = 0.0;
        for (int k = 0; k < 4; ++k) r[i] += At(inv, i, k) * ndc[k];
    }
    if (r[3] == 0.0 || !std::isfinite(r[3])) return false;
    out = {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
    return true;
}

TGLPoint3 UnprojectWindowPoint(const TScanViewState& view, double x, double y)
{
    TGLPoint3 p;
    if (!GLUnproject(x, y, 0.0, view.ModelView, view.Projection, view.Viewport, p)) return {};
    return p;
}

TGLPoint3 GLPanTranslation(const TScanViewState& view)
{
    const TGLPoint3 a = UnprojectWindowPoint(view, 0.0, 0.0);
    // Mouse y counts downwards and window y upwards, hence the minus. If the matrices cannot be
    // inverted, both points are zero and so is the pan.
    const TGLPoint3 b = UnprojectWindowPoint(view, view.GLPan.X, -view.GLPan.Y);
    return {b.X - a.X, b.Y - a.Y, b.Z - a.Z};
}

TGLMatrix GLFrameModelview(const TScanViewState& view)
{
    const TGLPoint3 t = GLPanTranslation(view);
    // The translation applies before the modelview, and unprojecting already undid turn and zoom,
    // so the scene moves on screen by the pan's pixels.
    return GLMultiply(view.ModelView, GLTranslation(t.X, t.Y, t.Z));
}

void GLMouseDown(TScanViewState& view, TGLButton button, int x, int y, bool haveGL)
{
    if (button == glbLeft && haveGL) {
        view.GLLeftDrag = true;
        view.GLLastMouseX = x;
        view.GLLastMouseY = y;
    } else if (button == glbRight) {
        // Keeps the earlier pan: with pan 30 and a press at 100 the anchor is 70, so a move to 110
        // gives 40.
        view.GLPanAnchorX = x - static_cast<int>(view.GLPan.X);
        view.GLPanAnchorY = y - static_cast<int>(view.GLPan.Y);
    }
}

bool GLMouseMove(TScanViewState& view, int held, int x, int y)
{
    if (held & glbRight) {
        view.GLPan = {double(x - view.GLPanAnchorX), double(y - view.GLPanAnchorY), 0.0};
        return true;
    }
    if (held & glbLeft) {
        if (view.GLLeftDrag) {
            const int dx = x - view.GLLastMouseX, dy = y - view.GLLastMouseY;
            RotateGLView(view, 0, dy);
            // Uses the modelview already turned by the line before; moving the last position on
            // makes the next move turn by its own step only.
            RotateGLView(view, 1, dx);
            view.GLLastMouseX = x;
            view.GLLastMouseY = y;
        }
        return true;
    }
    return false;
}

void GLMouseUp(TScanViewState& view, TGLButton button, int x, int y, bool haveGL, bool captured)
{
    if (button == glbLeft) {
        if (haveGL) view.GLLeftDrag = false;
    } else if (button == glbRight && captured) {
        view.GLPan = {double(x - view.GLPanAnchorX), double(y - view.GLPanAnchorY), 0.0};
    }
}

int NewGLListEntry(int key)
{
    // May move the whole table, so a pointer from GLListEntry must not be kept across it.
    ScanGLLists.push_back({++LastGLListId, key, 0});
    return LastGLListId;
}

// The entries stay in place with key -1, so CountGLLists(-1) and the frame loop pass over them
// while GLListEntry still finds them by id.
std::vector<int> MarkGLListsDeleted(int key)
{
    std::vector<int> ids;
    for (tagScanDBInfo& e : ScanGLLists)
        if (e.Key == key) {
            ids.push_back(e.ListId);
            e.Key = -1;
        }
    return ids;
}

int CountGLLists(int key)
{
    return static_cast<int>(std::count_if(ScanGLLists.begin(), ScanGLLists.end(), [key](const tagScanDBInfo& e) {
        return key < 0 ? e.Key >= 0 : e.Key == key;
    }));
}

tagScanDBInfo* GLListEntry(int id)
{
    for (tagScanDBInfo& e : ScanGLLists)
        if (e.ListId == id) return &e;
    return nullptr;
}

// 0x00FF8000 gives red 0, green 128, blue 255. An alpha outside 0..255 is clamped, where a bare
// cast would wrap: 300 becomes 255, not 44.
TGLRgba GLColorOf(std::uint32_t colour, int alpha)
{
    return {static_cast<std::uint8_t>(colour & 0xff), static_cast<std::uint8_t>((colour >> 8) & 0xff),
            static_cast<std::uint8_t>((colour >> 16) & 0xff), static_cast<std::uint8_t>(std::clamp(alpha, 0, 255))};
}
