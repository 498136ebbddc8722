// Fixtures shared by the Alinex tests: a temporary folder for written files, and an alignment
// holding one element of every kind, built by the adders.
#ifndef ALINEX_FIXTURES_H
#define ALINEX_FIXTURES_H

#include "Alinex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDir {
public:
    TempDir()
    {
        char tmpl[] = "/tmp/alinex-files-XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string &name) const { return path_ + "/" + name; }
    std::string File(const std::string &name, const std::string &content) const
    {
        const std::string p = File(name);
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << content;
        return p;
    }

private:
    std::string path_;
};

// The eleven kinds in list order, each on its own stretch of chainage, most of them side by side
// along the northing axis (their neighbourhoods overlap).
inline void AddEveryKind(TRoad &road)
{
    ASSERT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(road.AddCircle(100, 0, 100, 257.0796327, 100, 200, 100, -1));
    ASSERT_TRUE(road.AddClothoid(300, 0, 300, 350, 2.081014, 349.921929, 200, 100, 0, 1));
    ASSERT_TRUE(road.AddCubic(400, 0, 400, 450.078125, 2.0833333, 450, 200, 50, 0, 1));
    ASSERT_TRUE(road.AddClothoidPart(500, 0, 500, 525, 1.0409634, 524.9690878, 200, 400, 100, 0, 1));
    ASSERT_TRUE(road.AddSine(600, 0, 600, 650.0708, 1.85849, 650, 200, 50, 0.3, 1));
    ASSERT_TRUE(road.AddSubwayClothoid(700, 0, 700, 750, 2.091, 750, 200, 100, 0, 1, 0, 1, 730, 200));
    ASSERT_TRUE(road.AddLineCS(800, -5, 800, 850, -5, 850, 100, 900, 0, 900, 1057.0796327, 100, 1000, 0, 1000));
    ASSERT_TRUE(road.AddCircleCS(900, -5, 900, 1057.0796327, 100, 1005, 105, 100, 900, 0, 900, 1057.0796327, 100,
                                 1000, 0, 1000));
    ASSERT_TRUE(road.AddClothoidCS(1100, 0, 1100, 1150, 2.081014, 1149.921929, 200, 100, 0, 1, 100, 1200, 0, 1200,
                                   1357.0796327, 100, 1300, 0, 1300));
    ASSERT_TRUE(road.AddCubicCS(1400, 0, 1400, 1450.078125, 2.0833333, 1450, 200, 50, 0, 1, 100, 1500, 0, 1500,
                                1657.0796327, 100, 1600, 0, 1600));
}

#endif
