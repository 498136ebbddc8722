// Geomex angles, directions and rounding, checked against closed forms and inverse functions.
// Tolerances: azimuths and drawing angles 1e-12 rad; degrees 1e-12 deg; packed DMS 1e-10
// (a microsecond of arc; 2e-10 after a round trip); rounded values exact to the nearest double
// of the decimal.
#include "Geomex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr double Pi = 3.14159265358979323846;

TEST(GeomexAzimuth, AxesAndQuadrantsFromAnOffsetPoint)
{
    // Base point at national-grid size, so the differences carry real rounding.
    const double e0 = 412345.678, n0 = 1987654.321;
    struct Case {
        const char *name;
        double dE, dN, azm;
    } cases[] = {
        {"north", 0, 10, 0.0},
        {"north-east", 7, 7, Pi / 4},
        {"east", 10, 0, Pi / 2},
        {"south-east", 7, -7, 3 * Pi / 4},
        {"south", 0, -10, Pi},
        {"south-west", -7, -7, 5 * Pi / 4},
        {"west", -10, 0, 3 * Pi / 2},
        {"north-west", -7, 7, 7 * Pi / 4},
        {"3-4 first quadrant", 3, 4, std::atan(3.0 / 4.0)},
        {"3-4 second quadrant", 3, -4, Pi - std::atan(3.0 / 4.0)},
        {"3-4 third quadrant", -3, -4, Pi + std::atan(3.0 / 4.0)},
        {"3-4 fourth quadrant", -3, 4, 2 * Pi - std::atan(3.0 / 4.0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const double a = getAZM(e0, n0, e0 + c.dE, n0 + c.dN);
        EXPECT_NEAR(a, c.azm, 1e-12);
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 2 * Pi);
        // Inverse: walking the distance along the azimuth lands on point 2 (1e-9 m).
        const double d = getDist(e0, n0, e0 + c.dE, n0 + c.dN);
        EXPECT_NEAR(e0 + d * std::sin(a), e0 + c.dE, 1e-9);
        EXPECT_NEAR(n0 + d * std::cos(a), n0 + c.dN, 1e-9);
    }
}

TEST(GeomexAzimuth, EdgeValuesStayInsideOneTurn)
{
    EXPECT_EQ(getAZM(5, 5, 5, 5), 0.0); // coincident points
    // A hair west of north must not come back as 2*pi, which callers read as a separate value.
    const double a = getAZM(0, 0, -1e-300, 1);
    EXPECT_LT(a, 2 * Pi);
    EXPECT_GE(a, 0.0);
    EXPECT_FALSE(std::signbit(getAZM(0, 0, 0, 1)));
}

TEST(GeomexDistance, PythagoreanTriples)
{
    EXPECT_DOUBLE_EQ(getDist(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(getDist(412345.0, 1987654.0, 412345.0 - 5, 1987654.0 + 12), 13.0);
    EXPECT_EQ(getDist(1, 2, 1, 2), 0.0);
}

TEST(GeomexDrawingAngle, SameDirectionCounterClockwiseFromX)
{
    EXPECT_NEAR(AZMToMD(Pi), -Pi / 2, 1e-15);
    EXPECT_NEAR(AZMToMD(0.0), Pi / 2, 1e-15);
    // Direction vector of the azimuth (sin, cos) equals that of the drawing angle (cos, sin).
    for (double az : {0.1, 1.0, 2.5, 3.3, 4.9, 6.2}) {
        const double md = AZMToMD(az);
        EXPECT_NEAR(std::cos(md), std::sin(az), 1e-12) << az;
        EXPECT_NEAR(std::sin(md), std::cos(az), 1e-12) << az;
    }
}

TEST(GeomexUnits, RadiansAndDegrees)
{
    EXPECT_DOUBLE_EQ(RADToDEG(Pi), 180.0);
    EXPECT_DOUBLE_EQ(DEGToRAD(90.0), Pi / 2);
    for (double deg : {-725.5, -1.0, 0.0, 33.25, 359.999})
        EXPECT_NEAR(RADToDEG(DEGToRAD(deg)), deg, 1e-12) << deg;
}

// Packed D.MMSS against degrees worked out by hand from the fields.
struct DmsCase {
    const char *name;
    double packed;
    double degrees;
};

const DmsCase kDmsTable[] = {
    {"zero", 0.0, 0.0},
    {"one second", 0.0001, 1.0 / 3600},
    {"12 30 15", 12.3015, 12 + 30.0 / 60 + 15.0 / 3600},
    {"30 30", 30.3, 30.5},
    {"right angle", 90.0, 90.0},
    {"decimal seconds", 12.301525, 12 + 30.0 / 60 + 15.25 / 3600},
    {"59 59.99 below a degree", 10.595999, 10 + 59.0 / 60 + 59.99 / 3600},
    {"last second of the circle", 359.5959, 359 + 59.0 / 60 + 59.0 / 3600},
    {"full circle", 360.0, 360.0},
    {"negative", -12.3015, -(12 + 30.0 / 60 + 15.0 / 3600)},
    {"negative below a degree", -0.3, -0.5},
    {"negative with decimal seconds", -45.000001, -(45 + 0.01 / 3600)},
};

TEST(GeomexDms, PackedToDegreesAndRadians)
{
    for (const auto &c : kDmsTable) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DMSToDEG(c.packed), c.degrees, 1e-12);
        EXPECT_NEAR(DMSToRAD(c.packed), c.degrees * Pi / 180, 1e-14);
    }
}

TEST(GeomexDms, DegreesAndRadiansToPacked)
{
    for (const auto &c : kDmsTable) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DEGToDMS(c.degrees, 0), c.packed, 1e-10);
        EXPECT_NEAR(RADToDMS(c.degrees * Pi / 180), c.packed, 1e-10);
    }
}

TEST(GeomexDms, RoundTripsOverAFineSweep)
{
    // Steps of about 0.1 degree over more than a full circle, both signs: DEG -> DMS -> DEG comes
    // back within the half microsecond of arc that the packed value keeps, and
    // DMS -> RAD -> DMS reproduces the packed value.
    for (double deg = -400.0; deg <= 400.0; deg += 0.37 / 3600 * 997) {
        const double packed = DEGToDMS(deg, 0);
        ASSERT_NEAR(DMSToDEG(packed), deg, 0.5e-6 / 3600 + 1e-12) << deg;
        ASSERT_NEAR(RADToDMS(DMSToRAD(packed)), packed, 2e-10) << deg;
        // The fields of the packed value are whole minutes below 60 and seconds below 60.
        const double a = std::fabs(packed);
        const double minutes = std::floor((a - std::floor(a)) * 100 + 1e-8);
        ASSERT_LT(minutes, 60.0) << deg;
    }
}

TEST(GeomexDms, SecondsThatRoundToSixtyCarry)
{
    // 10 deg 59' 59.9999999" is 11 deg at the microsecond the conversion keeps.
    EXPECT_NEAR(DEGToDMS(10 + 59.0 / 60 + 59.9999999 / 3600, 0), 11.0, 1e-12);
    EXPECT_NEAR(DEGToDMS(-(10 + 59.0 / 60 + 59.9999999 / 3600), 0), -11.0, 1e-12);
    // Rounded to hundredths of a second: 59.995" carries, 59.994" does not.
    EXPECT_NEAR(DEGToDMS(10 + 59.0 / 60 + 59.995 / 3600, 2), 11.0, 1e-12);
    EXPECT_NEAR(DEGToDMS(10 + 59.0 / 60 + 59.994 / 3600, 2), 10.595999, 1e-12);
    // Minutes that carry into the degrees as well.
    EXPECT_NEAR(DEGToDMS(std::nextafter(13.0, 0.0), 0), 13.0, 1e-12);
    EXPECT_NEAR(RADToDMS(2 * Pi), 360.0, 1e-12);
}

// The text of a packed angle with `decimals` decimals, as the file writers print it.
std::string Written(double packed, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, packed);
    return buf;
}

double Deg(double d, double m, double s) { return d + m / 60 + s / 3600; }

TEST(GeomexDms, WrittenAngleJustUnderAWholeMinuteOrDegreeNeverShowsSixty)
{
    // Packed with k decimals the text keeps k - 4 decimals of seconds; an angle whose seconds
    // round up to 60 there is written as the next minute (or degree).
    const struct Case {
        const char *name;
        double deg;
        int decimals;
        const char *text;
    } cases[] = {
        {"59.996 to hundredths", Deg(37, 46, 59.996), 6, "37.470000"},
        {"59.994 to hundredths", Deg(37, 46, 59.994), 6, "37.465999"},
        {"59.996 to whole seconds", Deg(37, 46, 59.996), 4, "37.4700"},
        {"59.4 to whole seconds", Deg(37, 46, 59.4), 4, "37.4659"},
        {"59.5 to whole seconds, a half", Deg(0, 0, 59.5), 4, "0.0100"},
        {"59.96 to tenths", Deg(37, 46, 59.96), 5, "37.47000"},
        {"59' 59.6\" to whole seconds", Deg(10, 59, 59.6), 4, "11.0000"},
        {"59' 59.6\" to tenths", Deg(10, 59, 59.6), 5, "10.59596"},
        {"last of the circle to hundredths", Deg(359, 59, 59.9999), 6, "360.000000"},
        {"negative to hundredths", -Deg(12, 59, 59.997), 6, "-13.000000"},
        {"to microseconds", Deg(12, 30, 15.0000004), 10, "12.3015000000"},
        {"fewer decimals act as 4", Deg(37, 46, 59.6), 2, "37.47"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(DEGToDMSFixed(c.deg, c.decimals), c.decimals), c.text);
    }
}

TEST(GeomexDms, WrittenAngleReadsBackWithinItsLastDecimalOverASweep)
{
    // Every text keeps minutes and seconds below 60 and reads back within half its last unit.
    for (int k = 4; k <= 10; ++k) {
        const double unit = std::pow(10.0, -(k - 4)); // seconds
        for (double deg = -370.0; deg <= 370.0; deg += 0.37 / 3600 * 211 + 1e-9) {
            const std::string text = Written(DEGToDMSFixed(deg, k), k);
            const std::size_t dot = text.find('.');
            ASSERT_NE(dot, std::string::npos) << text;
            ASSERT_LT(std::stoi(text.substr(dot + 1, 2)), 60) << text;
            ASSERT_LT(std::stod(text.substr(dot + 3, 2) + "." + text.substr(dot + 5)), 60.0) << text;
            ASSERT_NEAR(DMSToDEG(std::stod(text)), deg, unit / 2 / 3600 + 1e-9) << text << " k " << k;
        }
    }
}

TEST(GeomexDms, PackedValueJustBelowAWholeDegreeReadsAsThatDegree)
{
    // 13.0 stored a hair low must not split into 12 deg 99' 99.99".
    EXPECT_NEAR(DMSToDEG(std::nextafter(13.0, 0.0)), 13.0, 1e-12);
    EXPECT_NEAR(DMSToDEG(12.99999999999999), 13.0, 1e-12);
    // A minutes field stored a hair low must not lose a minute.
    EXPECT_NEAR(DMSToDEG(std::nextafter(10.3, 0.0)), 10.5, 1e-12);
}

TEST(GeomexDms, OutOfRangeFieldsAndNonFiniteInputHaveDefinedResults)
{
    EXPECT_NEAR(DMSToDEG(10.75), 10 + 75.0 / 60, 1e-12); // 75 minutes taken at their value
    EXPECT_TRUE(std::isnan(DMSToDEG(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isinf(DEGToDMS(std::numeric_limits<double>::infinity(), 0)));
    EXPECT_NEAR(DEGToDMS(12.504166666666666, 99), 12.3015, 1e-10); // unknown mode acts as 0
}

TEST(GeomexRound, DecimalHalvesAndLargeValues)
{
    struct Case {
        double x;
        int n;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68},            // stored as 2.67499999...
        {1.0005, 3, 1.001},          // stored as 1.000499999...
        {-1.2345, 3, -1.235},        // halves go away from zero on both sides
        {-2.5, 0, -3.0},
        {2.5, 0, 3.0},
        {123.4564, 3, 123.456},
        {123.4566, 3, 123.457},
        {4512345.6785, 3, 4512345.679}, // scaled value far beyond a 32-bit integer
        {1987654.32149, 4, 1987654.3215},
        {1234.5, -1, 1230.0},
        {1235.0, -1, 1240.0},
        {0.0, 3, 0.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Round(c.x, c.n), c.expected) << c.x << " to " << c.n;
    EXPECT_EQ(Round(1e300, 3), 1e300);
    EXPECT_EQ(Round(1.23456789, 16), 1.23456789);
    EXPECT_TRUE(std::isnan(Round(std::numeric_limits<double>::quiet_NaN(), 3)));
}

TEST(GeomexTurn, SenseOfThreePoints)
{
    struct Case {
        const char *name;
        double x0, y0, x1, y1, x2, y2;
        int expected;
    } cases[] = {
        {"left turn", 0, 0, 10, 0, 10, 10, 1},
        {"right turn", 0, 0, 10, 0, 10, -10, -1},
        {"straight on", 0, 0, 10, 0, 20, 0, 0},
        {"back along the line", 0, 0, 10, 0, 5, 0, 0},
        {"repeated point", 0, 0, 10, 0, 10, 0, 0},
        {"all equal", 3, 3, 3, 3, 3, 3, 0},
        {"slight left at grid size", 412000, 1987000, 412100, 1987000, 412200, 1987000.001, 1},
        {"slight right at grid size", 412000, 1987000, 412100, 1987000, 412200, 1986999.999, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CCW(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2), c.expected);
        EXPECT_EQ(CCW2(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2), c.expected);
    }
}

TEST(GeomexTurn, HalfCircleBuiltByTrigonometryIsCollinear)
{
    // An arc from 0 to 180 degrees about (3, -2): start, centre and end are on one line, so the
    // "interior angle above 180 degrees" test must not fire for it; 270 degrees must.
    const double cx = 3, cy = -2, r = 4.7;
    const double sx = cx + r * std::cos(0.0), sy = cy + r * std::sin(0.0);
    const double hx = cx + r * std::cos(Pi), hy = cy + r * std::sin(Pi);
    const double tx = cx + r * std::cos(1.5 * Pi), ty = cy + r * std::sin(1.5 * Pi);
    EXPECT_EQ(CCW(sx, sy, cx, cy, hx, hy), 0);
    EXPECT_EQ(CCW(sx, sy, cx, cy, tx, ty), 1);
    const double qx = cx + r * std::cos(0.5 * Pi), qy = cy + r * std::sin(0.5 * Pi);
    EXPECT_EQ(CCW(sx, sy, cx, cy, qx, qy), -1);
}

TEST(GeomexAngle3D, AngleAtTheMiddlePoint)
{
    struct Case {
        const char *name;
        double p[9];
        double expected;
    } cases[] = {
        {"right angle", {1, 0, 0, 0, 0, 0, 0, 1, 0}, Pi / 2},
        {"straight", {-2, 0, 0, 0, 0, 0, 5, 0, 0}, Pi},
        {"same direction", {1, 1, 0, 0, 0, 0, 3, 3, 0}, 0.0},
        {"45 degrees", {1, 0, 0, 0, 0, 0, 1, 1, 0}, Pi / 4},
        {"out of plane", {1, 0, 0, 0, 0, 0, 0, 1, 1}, Pi / 2},
        {"vertex away from origin", {11, 20, 5, 10, 20, 5, 10, 22, 5}, Pi / 2},
        {"tiny angle", {1, 0, 0, 0, 0, 0, 1, 1e-9, 0}, 1e-9},
        {"zero-length arm", {0, 0, 0, 0, 0, 0, 1, 0, 0}, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const double *p = c.p;
        EXPECT_NEAR(Angle3D(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]), c.expected,
                    1e-14 * std::max(1.0, c.expected));
    }
    // Law of cosines on a scalene 3D triangle.
    const double a[3] = {1.3, -0.4, 2.2}, b[3] = {-0.7, 0.9, 0.1}, v[3] = {0.2, 0.3, -1.1};
    auto len = [](const double *p, const double *q) {
        return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                         (p[2] - q[2]) * (p[2] - q[2]));
    };
    const double la = len(a, v), lb = len(b, v), lc = len(a, b);
    const double expected = std::acos((la * la + lb * lb - lc * lc) / (2 * la * lb));
    EXPECT_NEAR(Angle3D(a[0], a[1], a[2], v[0], v[1], v[2], b[0], b[1], b[2]), expected, 1e-12);
}

} // namespace
