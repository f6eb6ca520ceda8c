/*
 * Checks how the profile and installer paths follow from HOME, and how sealInstallerFile turns a
 * partial file into a recorded installer. CHomeScope sets HOME for one scope, and the platform
 * functions are called inside it. The record outlives single calls, so the steps of the seal test
 * depend on their order: no record, refused seals, a good seal, removal.
 */
#include "platform/installer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using norva::platform::installerPath;
using norva::platform::userProfilePath;

// Sets HOME (unset for nullopt) for one scope.
class CHomeScope
{
public:
    explicit CHomeScope(const std::optional<std::string>& home)
    {
        if (const char* saved = std::getenv("HOME")) {
            // Copied at once, since the setenv below may invalidate the pointer that getenv
            // returned.
            m_saved = saved;
        }
        if (home) {
            setenv("HOME", home->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }
    ~CHomeScope()
    {
        if (m_saved) {
            setenv("HOME", m_saved->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }

private:
    // Stays empty if HOME was not set, so the destructor can tell that from a HOME set to an empty
    // text.
    std::optional<std::string> m_saved;
};

struct ProfileRow
{
    const char* name;
    std::optional<std::string> home;
    std::string profile;
    std::string installer;
};

class InstallerProfile : public ::testing::TestWithParam<ProfileRow>
{
};

TEST_P(InstallerProfile, ProfileFolderFromHome)
{
    CHomeScope scope(GetParam().home);
    EXPECT_EQ(userProfilePath(), GetParam().profile);
    EXPECT_EQ(installerPath(), GetParam().installer);
    // With no usable HOME the partial path is empty too, not a bare ".part".
    EXPECT_EQ(norva::platform::installerPartPath(), GetParam().installer.empty() ? "" : GetParam().installer + ".part");
}

// 1 + 1022 = 1023 characters is the longest HOME accepted; the TooLong row adds one more and gets
// empty paths.
const std::string kLongest = "/" + std::string(1022, 'a');

INSTANTIATE_TEST_SUITE_P(
    Homes, InstallerProfile,
    ::testing::Values(ProfileRow{"Plain", std::string("/home/abc"), "/home/abc", "/home/abc/norva-installer"},
                      ProfileRow{"TrailingSlash", std::string("/home/abc/"), "/home/abc/", "/home/abc/norva-installer"},
                      ProfileRow{"Unset", std::nullopt, "", ""}, ProfileRow{"Empty", std::string(), "", ""},
                      ProfileRow{"Relative", std::string("home/abc"), "", ""},
                      ProfileRow{"Longest", kLongest, kLongest, kLongest + "/norva-installer"},
                      ProfileRow{"TooLong", kLongest + "b", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstallerFile, SealChecksTheSizeAndStartNeedsARecord)
{
    char pattern[] = "/tmp/norva_installer_XXXXXX";
    // mkdtemp writes the final name into the array, so pattern holds the real folder from here on.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    CHomeScope scope(std::string{pattern});
    EXPECT_FALSE(norva::platform::StartVerifiedInstaller());  // nothing downloaded in this run

    std::ofstream(norva::platform::installerPartPath()) << "#!/bin/sh\nexit 0\n";
    std::string reason;
    // The script is 10 + 7 = 17 bytes, not 100, so the seal is refused and the partial file is
    // deleted as well.
    EXPECT_FALSE(norva::platform::sealInstallerFile(100, &reason));
    EXPECT_NE(reason.find("size"), std::string::npos) << reason;
    EXPECT_FALSE(fs::exists(installerPath()));
    EXPECT_FALSE(fs::exists(norva::platform::installerPartPath()));
    EXPECT_TRUE(norva::platform::recordedInstaller().path.empty());

    EXPECT_FALSE(norva::platform::sealInstallerFile(-1, &reason));  // no partial file
    std::ofstream(norva::platform::installerPartPath()) << "#!/bin/sh\nexit 0\n";
    // A size of -1 leaves out the comparison, so the same 17 bytes now pass.
    ASSERT_TRUE(norva::platform::sealInstallerFile(-1, &reason)) << reason;
    EXPECT_EQ(norva::platform::recordedInstaller().size, 17);
    EXPECT_EQ(fs::status(installerPath()).permissions(), fs::perms::owner_all);
    // Must clear the record along with the file, or the record would name an installer that is
    // gone.
    norva::platform::removeInstallerFiles();
    EXPECT_FALSE(fs::exists(installerPath()));
    EXPECT_TRUE(norva::platform::recordedInstaller().path.empty());
    fs::remove_all(pattern);
}

}  // namespace
