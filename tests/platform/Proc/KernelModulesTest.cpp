// Modules that did not come with the kernel, from a fixture /sys/module.

#include "Proc/KernelModules.h"

#include "TempHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using testing::ElementsAre;
namespace fs = std::filesystem;

TEST(KernelModules, OnlyModulesTaintedAsOutOfTreeOrUnsignedInNameOrder)
{
    TempHome sys;
    // Written out of order on purpose: vboxdrv comes first here but third in the expected list,
    // which shows the result is sorted by name.
    sys.write("module/vboxdrv/taint", "OE\n");
    sys.write("module/zfs/taint", "POE\n");
    sys.write("module/nvidia/taint", "PO\n");
    sys.write("module/unsigned_only/taint", "E\n");
    sys.write("module/ext4/taint", "\n");
    sys.write("module/proprietary/taint", "P\n");  // closed but shipped: not ours to list
    // A module folder without a taint file must be passed over, not make the whole listing fail.
    fs::create_directories(sys.root() / "module/builtin_no_taint_file");
    // The expected taints carry no newline although the files end in one, so the reader has to
    // trim it.
    EXPECT_THAT(*KernelModules::outOfTree(sys.root() / "module"),
                ElementsAre(KernelModule{"nvidia", "PO"}, KernelModule{"unsigned_only", "E"},
                            KernelModule{"vboxdrv", "OE"}, KernelModule{"zfs", "POE"}));
}

TEST(KernelModules, AMissingFolderHasNoneAndOneThatCannotBeListedIsUnknown)
{
    TempHome sys;
    EXPECT_THAT(KernelModules::outOfTree(sys.root() / "absent"), testing::Optional(testing::IsEmpty()));
    // A regular file exists but cannot be listed, which gives nullopt rather than the empty list
    // of an absent folder.
    sys.write("file", "not a folder");
    EXPECT_EQ(KernelModules::outOfTree(sys.root() / "file"), std::nullopt);
}
