/*
 * Checks the drive list from two sources: mount table text, and roots injected for the whole
 * process until they are reset.
 */
#include "platform/drives/drives.h"

#include <gtest/gtest.h>

namespace {

TEST(Drives, MountTableGivesRootThenOpticalMedia) {
  // Only the root and the iso9660 and udf mounts are kept. The table writes a space as octal \040,
  // which must be decoded.
  const std::string table =
      "/dev/sda1 / ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/sr0 /media/user/GAME\\040DISC iso9660 ro 0 0\n"
      "/dev/sdb1 /media/user/stick vfat rw 0 0\n"
      "/dev/loop3 /mnt/image udf ro 0 0\n"
      "garbage\n";
  const std::vector<plat::DriveRoot> roots = plat::DriveRootsFromMounts(table);
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[0].root, "/");
  EXPECT_EQ(roots[0].type, plat::kDriveFixed);
  EXPECT_EQ(roots[1].root, "/media/user/GAME DISC/");
  EXPECT_EQ(roots[1].type, plat::kDriveCdRom);
  EXPECT_EQ(roots[2].root, "/mnt/image/");
  EXPECT_EQ(roots[2].type, plat::kDriveCdRom);
}

TEST(Drives, InjectedRootsReplaceTheMachine) {
  plat::DriveSetRoots({{"/tmp/a", plat::kDriveCdRom}, {"/tmp/b/", plat::kDriveFixed}});
  const std::vector<plat::DriveRoot> roots = plat::DriveList();
  ASSERT_EQ(roots.size(), 2u);
  // A missing final slash is added; one already there is not doubled.
  EXPECT_EQ(roots[0].root, "/tmp/a/");
  EXPECT_EQ(roots[1].root, "/tmp/b/");
  plat::DriveResetRoots();
  const std::vector<plat::DriveRoot> machine = plat::DriveList();
  ASSERT_FALSE(machine.empty());
  EXPECT_EQ(machine[0].root, "/");
}

}  // namespace
