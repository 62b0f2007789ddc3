// Script-supplied paths are kept inside the game's folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/userdirs/userdirs.h"
#include "qInterp/qinterp.h"
#include "tests/engine/qInterp/interp_fixture.h"

namespace {

using itest::InterpTest;
using itest::Reports;

// Checks qIntPathConfine, which turns a script's path into a full one if it lies below a root for
// the requested access, and refuses it otherwise. Relative paths start from a base folder; reading
// and writing have separate lists of roots. The tests cover folders in the temporary tree, a root
// that is a symbolic link, and the default roots. Roots and base are held outside the call, so
// they must be set before a path is asked about.
TEST_F(InterpTest, PathsAreConfinedToTheirRoots) {
  std::filesystem::create_directories(data() + "/M1");
  std::ofstream(data() + "/M1/Scene.vs") << "\n";
  const std::string saves = tmp.str() + "/saves";
  // Roots are parted by semicolons. Only the write list gets the saves folder, so the same
  // ../saves/s.sav is refused for reading and accepted for writing.
  qIntPathSetRoots(QINT_PATH_WRITE, (data() + ";" + saves).c_str());
  // A path is judged by where it ends: one row leaves data through ".." and comes back, and is
  // inside. The file need not exist, as data/new/file.vw shows.
  const struct {
    const char* path;
    int32 access;
    const char* inside;  // expected path below <tmp>, or null when refused
  } cases[] = {
      {"..\\data\\m1\\scene.vs", QINT_PATH_READ, "/data/M1/Scene.vs"},  // spelling resolved
      {"../data/new/file.vw", QINT_PATH_READ, "/data/new/file.vw"},
      {"..\\data\\m1\\..\\..\\data\\x.vs", QINT_PATH_READ, "/data/x.vs"},
      {"..\\data", QINT_PATH_READ, "/data"},
      {"../data/", QINT_PATH_READ, "/data"},
      {"..\\data\\..\\secret.vs", QINT_PATH_READ, nullptr},
      {"..\\database\\x.vs", QINT_PATH_READ, nullptr},  // a sibling sharing the root's spelling
      {"scene.vs", QINT_PATH_READ, nullptr},            // bin is not a data folder
      {"../saves/s.sav", QINT_PATH_READ, nullptr},
      {"../saves/s.sav", QINT_PATH_WRITE, "/saves/s.sav"},
      {"/etc/passwd", QINT_PATH_READ, nullptr},
      {"\\data\\x", QINT_PATH_READ, nullptr},
      {"C:\\data\\x", QINT_PATH_READ, nullptr},
      {"c:x", QINT_PATH_READ, nullptr},
      {"", QINT_PATH_READ, nullptr},
  };
  for (const auto& c : cases) {
    // The marker text shows whether a refusal left the result alone.
    std::string out = "untouched";
    Reports().clear();
    const int32 ok = qIntPathConfine(c.path, c.access, &out);
    EXPECT_EQ(ok, c.inside != nullptr ? 1 : 0) << c.path;
    if (c.inside != nullptr) {
      EXPECT_EQ(out, tmp.str() + c.inside) << c.path;
    } else {
      EXPECT_EQ(out, "untouched") << c.path;
      EXPECT_EQ(Reports().size(), 1u) << c.path;
    }
  }
  // With no path the answer is 0, even when there is no string for the result either.
  EXPECT_EQ(qIntPathConfine(nullptr, QINT_PATH_READ, nullptr), 0);
}

// An install whose data folder is a link to a folder elsewhere: what lies in that folder, as the
// (real) working folder names it, is inside; its neighbours stay out.
TEST_F(InterpTest, ARootThatIsALinkHoldsWhatItsFolderHolds) {
  const std::string real = tmp.str() + "/elsewhere/data";
  std::filesystem::create_directories(real + "/m1");
  std::filesystem::create_directories(tmp.str() + "/elsewhere/bin");
  std::filesystem::create_directories(tmp.str() + "/install");
  std::filesystem::create_directory_symlink(real, tmp.str() + "/install/data");
  qIntPathSetRoots(QINT_PATH_READ, (tmp.str() + "/install/data").c_str());
  // From this base "..\data" leads to elsewhere/data, while the root was given as install/data.
  // The two agree only once the link is followed.
  qIntPathSetBase((tmp.str() + "/elsewhere/bin").c_str());
  std::string out;
  EXPECT_EQ(qIntPathConfine("..\\data\\m1\\scene.vs", QINT_PATH_READ, &out), 1);
  EXPECT_EQ(out, real + "/m1/scene.vs");
  EXPECT_EQ(qIntPathConfine("..\\bin\\scene.vs", QINT_PATH_READ, &out), 0);
  // Two steps up from elsewhere/bin is the temporary folder, and the way down goes through the
  // link.
  EXPECT_EQ(qIntPathConfine("..\\..\\install\\data\\scene.vs", QINT_PATH_READ, &out), 1) << "through the link too";
}

TEST_F(InterpTest, DefaultRootsAreTheInstalledDataFolders) {
  // The fixture's own roots are dropped here, so that the defaults apply.
  qIntPathReset();
  const std::string root = plat::InstallRoot();
  qIntPathSetBase((root + "/bin").c_str());
  std::string out;
  EXPECT_EQ(qIntPathConfine("..\\data\\common\\x.vs", QINT_PATH_READ, &out), 1);
  EXPECT_EQ(out, root + "/data/common/x.vs");
  EXPECT_EQ(qIntPathConfine("..\\tests\\x.vs", QINT_PATH_READ, &out), 0);
  EXPECT_EQ(qIntPathConfine("..\\data\\m1\\world.qbd", QINT_PATH_WRITE, &out), 1);
  // The user folder is spelled relative to bin, the base set above.
  const std::string user =
      std::filesystem::relative(plat::UserDataDir() + "/SavedGames/x", root + "/bin").string();
  EXPECT_EQ(qIntPathConfine(user.c_str(), QINT_PATH_WRITE, &out), 1) << user;
  // By default saved games are open for writing only, so the path just accepted is refused for
  // reading.
  EXPECT_EQ(qIntPathConfine(user.c_str(), QINT_PATH_READ, &out), 0) << user;
}

}  // namespace
