// The autostart entry: written for the running program, read back as enabled, and removed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/system/LoginItem.h"
#include "platform/workspace/DesktopEntry.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"

namespace velotrine {
namespace {

TEST(LoginItemTest, RegistersTheProgramAndUnregistersIt) {
    testing::TemporaryFolder home;
    const std::string entry = home / ".config/autostart/velotrine.desktop";
    const std::string program = home / "My Apps/Velo \"trine\" $HOME 100%.app/Contents/MacOS/Velotrine";
    AutostartLoginItem item(entry, program);
    EXPECT_FALSE(item.enabled());
    EXPECT_EQ(item.setEnabled(false), std::nullopt) << "nothing to remove is no error";

    EXPECT_EQ(item.setEnabled(true), std::nullopt);
    EXPECT_TRUE(item.enabled());
    const auto written = DesktopEntry::read(entry);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->commandLine(), std::vector<std::string>{program});
    EXPECT_EQ(written->name, "Velotrine");

    EXPECT_EQ(item.setEnabled(false), std::nullopt);
    EXPECT_FALSE(item.enabled());
    EXPECT_FALSE(Files::exists(entry));
}

TEST(LoginItemTest, AnEntryTheOwnerHidOrThatCannotBeWrittenIsNotEnabled) {
    testing::TemporaryFolder home;
    const std::string entry = home / "autostart/velotrine.desktop";
    Files::makeFolders(home / "autostart");
    Files::writeAtomically(entry, "[Desktop Entry]\nType=Application\nExec=/bin/true\nHidden=true\n");
    EXPECT_FALSE(AutostartLoginItem(entry, "/bin/true").enabled());

    ::chmod((home / "autostart").c_str(), 0500);
    AutostartLoginItem item(home / "autostart/sub/velotrine.desktop", "/bin/true");
    if (::geteuid() != 0) {
        EXPECT_NE(item.setEnabled(true), std::nullopt);
    }
    EXPECT_FALSE(item.enabled());
    ::chmod((home / "autostart").c_str(), 0700);
}

} // namespace
} // namespace velotrine
