/*
 * Checks how QELGetHostType maps an executable path to a host id and a host name. A parameterised
 * table pairs each path with the id of the first matching rule, and PrintTo prints each case by
 * its name. Further tests cover bundle-name extraction, the table from id to name with its
 * fallback to the running program's path, and the case switch of the string helpers.
 */
#include "QELGetHostType.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{

struct DetectionCase
{
    const char* name; // the case's name in the test's name
    const char* path;
    int id;
};

// gtest uses this overload to print a DetectionCase parameter, so failures show the short case
// name.
void PrintTo(const DetectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostDetection : public testing::TestWithParam<DetectionCase>
{
};

TEST_P(HostDetection, GivesTheIdOfTheFirstMatchingRule)
{
    // The path is streamed as well, since the case name alone does not show the input.
    EXPECT_EQ(QELGetHostType::GetHostTypeForPath(GetParam().path), GetParam().id) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostDetection,
    testing::Values(
        // Version tests look at the whole path, before any bundle test.
        DetectionCase{"live_9_7_folder",
                      "/Applications/Ableton Live 9.7 Suite/Other Host.app/Contents/MacOS/x", 4},
        DetectionCase{"live_11", "/Applications/Ableton Live 11 Suite.app/Contents/MacOS/Live", 6},
        DetectionCase{"final_cut_lower_case", "/Applications/final cut pro.app/Contents/MacOS/Final", 18},
        // "Logic" and "Digital Performer" compare case-sensitively.
        DetectionCase{"logic", "/Applications/Logic Pro X.app/Contents/MacOS/Logic Pro X", 9},
        DetectionCase{"logic_lower_case", "/Applications/logic pro.app/Contents/MacOS/logic pro", 0},
        DetectionCase{"logic_upper_case", "/Applications/LOGIC PRO.app/Contents/MacOS/LOGIC PRO", 0},
        DetectionCase{"digital_performer", "/Applications/Digital Performer.app/Contents/MacOS/DP", 17},
        DetectionCase{"digital_performer_lower_case", "/Applications/digital performer.app/Contents/MacOS/DP",
                      0},
        DetectionCase{"reaper64", "/Applications/REAPER64.app/Contents/MacOS/REAPER", 23},
        DetectionCase{"media_composer", "/Applications/Media Composer.app/Contents/MacOS/AvidMediaComposer",
                      11},
        DetectionCase{"avid_dsm_server", "/Applications/AvidDSM_Server.app/Contents/MacOS/x", 11},
        // No two-digit version test precedes the plain name.
        DetectionCase{"cubase_10", "/Applications/Cubase 10.app/Contents/MacOS/Cubase 10", 33},
        DetectionCase{"cubase_9_5", "/Applications/Cubase 9.5.app/Contents/MacOS/Cubase", 32},
        DetectionCase{"nuendo_4", "/Applications/Nuendo 4.app/Contents/MacOS/Nuendo", 35},
        // A bundle test sees only the bundle name, not the folders around it.
        DetectionCase{"bitwig_outside_the_bundle", "/Users/bitwig/Apps/Other.app/Contents/MacOS/Bitwig", 0},
        DetectionCase{"wavelab_8", "/Applications/WaveLab 8.app/Contents/MacOS/WaveLab", 41},
        DetectionCase{"studio_one_5", "/Applications/Studio One 5.app/Contents/MacOS/Studio One", 44},
        DetectionCase{"tracktion_3", "/Applications/Tracktion 3.app/Contents/MacOS/x", 45},
        DetectionCase{"waveform_11", "/Applications/Waveform 11.app/Contents/MacOS/x", 47},
        // Outside any bundle the whole path is the bundle name.
        DetectionCase{"bitwig_unbundled", "/opt/bitwig-studio/bitwig-studio", 12},
        DetectionCase{"renoise_unbundled", "/usr/bin/renoise", 24},
        DetectionCase{"unknown_unbundled", "/usr/local/bin/some-host", 0},
        DetectionCase{"empty_path", "", 0}));

// The result ends at the first ".app" and keeps everything before it, leading folders included.
// With no ".app" the whole path comes back.
TEST(BundleName, IsTheFirstAppFolderOrTheWholePath)
{
    EXPECT_EQ(QELGetHostType::GetBundleName("/Applications/Some Host.app/Contents/MacOS/Some Host"),
              "Some Host.app");
    // With nested bundles the outer one wins.
    EXPECT_EQ(QELGetHostType::GetBundleName("/A/Outer.app/Contents/Inner.app/x"), "Outer.app");
    EXPECT_EQ(QELGetHostType::GetBundleName("Host.app/x"), "Host.app");
    EXPECT_EQ(QELGetHostType::GetBundleName("/usr/bin/host"), "/usr/bin/host");
    // ".ap" is shorter than ".app", so it is returned unchanged.
    EXPECT_EQ(QELGetHostType::GetBundleName(".ap"), ".ap");
}

TEST(HostName, NamesKnownIdsAndFallsBackToTheExecutable)
{
    EXPECT_EQ(QELGetHostType::GetHostName(1), "Ableton Live 6");
    EXPECT_EQ(QELGetHostType::GetHostName(9), "Apple Logic");
    EXPECT_EQ(QELGetHostType::GetHostName(11), "Avid Media Composer");
    EXPECT_EQ(QELGetHostType::GetHostName(49), "WaveBurner");

    // The test program lies in no ".app" bundle: its bundle name is its path.
    const std::string self = QELGetHostType::GetHostPath();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(self.front(), '/');
    // Ids 0, 10, 50 and -1 have no entry, so each falls back to the test program's path.
    for (const int unnamed : {0, 10, 50, -1})
    {
        EXPECT_EQ(QELGetHostType::GetHostName(unnamed), self) << unnamed;
    }
}

TEST(HostName, OfTheRunningProgramFollowsItsDetection)
{
    // A default-constructed object detects the running program from its own path.
    const QELGetHostType host;
    EXPECT_EQ(host.GetHostTypeID(), QELGetHostType::GetHostTypeForPath(QELGetHostType::GetHostPath()));
    EXPECT_EQ(host.GetHostName(), QELGetHostType::GetHostName(host.GetHostTypeID()));
}

TEST(StringTests, CaseRuleAndEmptyText)
{
    // The third argument true makes the comparison case-sensitive, and false ignores case.
    EXPECT_TRUE(QELGetHostType::isStringContained("My REAPER", "reaper", false));
    EXPECT_FALSE(QELGetHostType::isStringContained("My REAPER", "reaper", true));
    // An empty needle counts as contained, even case-sensitively.
    EXPECT_TRUE(QELGetHostType::isStringContained("anything", "", true));
    EXPECT_TRUE(QELGetHostType::doesStringStartWith("Cubase 7", "cubase", false));
    EXPECT_FALSE(QELGetHostType::doesStringStartWith("Cubase 7", "cubase", true));
    EXPECT_FALSE(QELGetHostType::doesStringStartWith("My Cubase", "Cubase", false));
    // A prefix longer than the text never matches.
    EXPECT_FALSE(QELGetHostType::doesStringStartWith("Cu", "Cubase", false));
}

} // namespace
