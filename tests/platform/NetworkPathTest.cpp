/*
 * Decides from a mount table whether a path lies on a network file system, mostly using a recorded
 * table so that the result does not depend on the machine. The parameterized cases cover how a
 * path is matched to its mount and which types count as remote. Separate tests cover symbolic
 * links, the reported type and the machine's real table, which is used when no table is passed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/NetworkPath.h"

namespace {

// Recorded from machines with shares mounted; the paths below lie under a
// root folder that does not exist here, so only the table decides.
const QString kMountInfo = QStringLiteral(
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "25 22 0:21 / /proc rw,nosuid - proc proc rw\n"
    "40 22 0:35 / /rct-x/home rw,relatime shared:20 - ext4 /dev/sda2 rw\n"
    "41 40 0:36 / /rct-x/home/anna/nas rw,relatime shared:21 - nfs4 nas:/export rw,vers=4.2\n"
    "42 22 0:37 / /rct-x/mnt/office rw - cifs //server/office rw,vers=3.0\n"
    "43 22 0:38 / /rct-x/mnt/office\\040files rw - smb3 //server/files rw\n"
    "44 22 0:39 / /rct-x/run/user/1000/gvfs rw,nosuid master:5 - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "45 22 0:40 / /rct-x/remote rw,nosuid - fuse.sshfs anna@host:/ rw\n"
    "46 22 0:41 / /rct-x/vm rw - 9p hostshare rw\n"
    "47 22 0:42 / /rct-x/usb rw - vfat /dev/sdb1 rw\n"
    "48 22 0:43 / /rct-x/over rw - nfs srv:/a rw\n"
    "49 48 0:44 / /rct-x/over rw - ext4 /dev/sdc1 rw\n"
    "50 22 0:45 / /rct-x/fuse rw - fuse.ntfs-3g /dev/sdd1 rw\n");

// In a table row the fifth field is the mount point, and the file system type is the first field
// behind the lone dash.
struct TPathCase {
  const char* Name;
  QString Path;
  bool Refused;
};

class NetworkPathTest : public ::testing::TestWithParam<TPathCase> {};

TEST_P(NetworkPathTest, RefusesPathsOnNetworkFileSystems) {
  EXPECT_EQ(TNetworkPath::IsNetworkPath(GetParam().Path, kMountInfo), GetParam().Refused);
}

// The mount point must match whole path components: nas covers nas/contacts.csv but not
// nasty/contacts.csv. Blanks are stored as \040 and have to be decoded before comparing. Of two
// rows for the same mount point the later one counts, so /rct-x/over is ext4 and not nfs. Dots are
// resolved first, which turns usb/../remote into the sshfs mount. The forms with two leading
// slashes or backslashes and smb: are refused although no row names them.
INSTANTIATE_TEST_SUITE_P(
    Mounts, NetworkPathTest,
    ::testing::Values(TPathCase{"RootDisk", "/rct-x/data/contacts.xlsx", false},
                      TPathCase{"HomeDisk", "/rct-x/home/anna/contacts.csv", false},
                      TPathCase{"NfsInsideHome", "/rct-x/home/anna/nas/contacts.csv", true},
                      TPathCase{"MountPointItself", "/rct-x/home/anna/nas", true},
                      TPathCase{"SiblingWithSamePrefix", "/rct-x/home/anna/nasty/contacts.csv", false},
                      TPathCase{"Cifs", "/rct-x/mnt/office/a.xls", true},
                      TPathCase{"EscapedBlankInMountPoint", "/rct-x/mnt/office files/a.xls", true},
                      TPathCase{"Gvfs", "/rct-x/run/user/1000/gvfs/smb-share:server=nas/a.csv", true},
                      TPathCase{"Sshfs", "/rct-x/remote/a.csv", true},
                      TPathCase{"NineP", "/rct-x/vm/a.csv", true},
                      TPathCase{"UsbStick", "/rct-x/usb/a.csv", false},
                      TPathCase{"LocalFuse", "/rct-x/fuse/a.csv", false},
                      TPathCase{"LaterMountHidesEarlier", "/rct-x/over/a.csv", false},
                      TPathCase{"DotsResolved", "/rct-x/usb/../remote/a.csv", true},
                      TPathCase{"DoubleSlash", "//server/share/a.csv", true},
                      TPathCase{"DoubleBackslash", "\\\\server\\share\\a.csv", true},
                      TPathCase{"SmbAddress", "smb://server/share/a.csv", true},
                      TPathCase{"FileAddressIsNotRefusedByItsForm", "file:///rct-x/data/a.csv", false}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(NetworkPath, FollowsLinksToTheirMount) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The temporary folder may itself lie behind a link. The added row needs the resolved path,
  // because that is what a path is compared with once its links are followed.
  const QString root = QDir(folder.path()).canonicalPath();
  ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("share")));
  ASSERT_TRUE(QFile::link(root + QStringLiteral("/share"), root + QStringLiteral("/link")));
  // Only the table claims that share is an nfs mount; on disk it is a plain folder, so no server
  // is needed.
  const QString mountInfo = kMountInfo + QStringLiteral("60 22 0:50 / ") + root +
                            QStringLiteral("/share rw - nfs srv:/x rw\n");
  // contacts.csv does not exist, so the link has to be resolved in the folder part of a path whose
  // last part is missing.
  EXPECT_TRUE(TNetworkPath::IsNetworkPath(root + QStringLiteral("/link/contacts.csv"), mountInfo));
  // Falls to the root row, which is ext4: the nfs row covers share alone and not the folder around
  // it.
  EXPECT_FALSE(TNetworkPath::IsNetworkPath(root + QStringLiteral("/contacts.csv"), mountInfo));
}

TEST(NetworkPath, NamesTheTypeOfTheLongestMountPoint) {
  // Three rows cover this path: the root, /rct-x/home and /rct-x/home/anna/nas. The longest
  // decides, hence nfs4, while the path in the next line gets no further than /rct-x/home.
  EXPECT_EQ(TNetworkPath::FileSystemType("/rct-x/home/anna/nas/x", kMountInfo), "nfs4");
  EXPECT_EQ(TNetworkPath::FileSystemType("/rct-x/home/anna/x", kMountInfo), "ext4");
  EXPECT_EQ(TNetworkPath::FileSystemType("/x", QString()), "");
  // Rows with too few fields are skipped, even one that has dashes in it, and no usable row gives
  // an empty type.
  EXPECT_EQ(TNetworkPath::FileSystemType("/x", QStringLiteral("garbage\n1 2 3\n- - -\n")), "");
}

TEST(NetworkPath, ReadsThisMachinesMountTable) {
  QFile mounts(QStringLiteral("/proc/self/mountinfo"));
  ASSERT_TRUE(mounts.open(QIODevice::ReadOnly));
  const QString table = QString::fromUtf8(mounts.readAll());
  // The table must yield some type for the current folder, otherwise the comparison below could
  // agree merely because neither call found a mount.
  ASSERT_FALSE(TNetworkPath::FileSystemType(QDir::currentPath(), table).isEmpty());
  // Both calls must agree whatever the folder lies on, so the test also holds on a machine that
  // builds on a network share.
  EXPECT_EQ(TNetworkPath::IsNetworkPath(QDir::currentPath()), TNetworkPath::IsNetworkPath(QDir::currentPath(), table));
  EXPECT_TRUE(TNetworkPath::IsNetworkPath(QStringLiteral("//server/share/a.csv")));
}

}  // namespace
