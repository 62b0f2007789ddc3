// terraingen: what the script holds for a small ground, and the lines it refuses.
#include <gtest/gtest.h>

#include <string>

#include "tools/terraingen/terraingen.h"

namespace {

// Turns short ground descriptions into model scripts in memory and checks the text that comes out,
// or the error for a line that is refused. Correct output is judged by counting commands and by
// looking for exact vertex lines. Count moves on by one character after each hit, so overlapping
// matches would count too.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Terraingen, NodesSquaresSurfacesSheetsAndBoxes) {
  std::string script, error;
  // A ground of 64 with nodes of 32 gives 2 x 2 nodes, and 2 cells a side make 4 squares of 16 in
  // each.
  ASSERT_TRUE(tools::TerrainScript("GROUND g w 64 32 2\n"
                                   "RAMP 0 -64 64 0 4 0 z   # 4 at the far edge, 0 at the near one\n"
                                   "SURFACE 0 -16 16 0 lava\n"
                                   "LOOK lava TEXTURE lava\n"
                                   "SHEET pond 32 -64 64 -32 -1 water\n"
                                   "BOX wall 0 0 0 1 2 -3 default COLOR 10 20 30\n",
                                   "g.txt", &script, &error))
      << error;
  EXPECT_EQ(Count(script, "ModelNew g_"), 4);  // 2 x 2 nodes
  // The four ground nodes, the sheet and the box make six; the same sum holds for AddChild.
  EXPECT_EQ(Count(script, "NodeSetCanModify on"), 6);
  EXPECT_EQ(Count(script, "AddChild "), 6);
  // 4 squares a node, 2 x 2 sheet squares of 16, 6 box faces.
  EXPECT_EQ(Count(script, "ModelPolygonBegin"), 16 + 4 + 6);
  EXPECT_EQ(Count(script, "MatlSurfaceType lava"), 1);  // one square's centre lies in the rectangle
  EXPECT_EQ(Count(script, "MatlTexture lava"), 1);
  EXPECT_EQ(Count(script, "MatlSurfaceType water"), 1);
  EXPECT_EQ(Count(script, "MatlFaceColor 10 20 30"), 1);
  // The ramp: 0 at the near edge, 4 at the far one, 2 half way.
  EXPECT_NE(script.find("ModelPolygonVertex 0 0 0\n"), std::string::npos);
  // Half way along the ramp, 32 of 64 units from the near edge, the height is 4 * 32 / 64 = 2.
  EXPECT_NE(script.find("ModelPolygonVertex 0 2 -32\n"), std::string::npos);
  EXPECT_NE(script.find("ModelPolygonVertex 0 4 -64\n"), std::string::npos);
}

TEST(Terraingen, BadLinesAreRefusedWithTheirPlace) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"HILL 1 2 3 4\n", "d.txt:1: GROUND must come first"},
      {"", "d.txt:1: no GROUND line"},
      {"GROUND g w 64 30 2\n", "d.txt:1: GROUND wants"},      // cells do not divide the size
      {"GROUND g w 8192 32 2\n", "d.txt:1: GROUND wants"},
      {"GROUND g w 64 32 20\n", "d.txt:1: GROUND wants"},
      {"GROUND g w 64 32 2\nGROUND h w 64 32 2\n", "d.txt:2: a second GROUND"},
      {"GROUND g w 64 32 2\nHILL 1 2 x 4\n", "d.txt:2: HILL x z radius height"},
      {"GROUND g w 64 32 2\nHILL 1 2 0 4\n", "d.txt:2: HILL"},  // no radius
      {"GROUND g w 64 32 2\nSURFACE 0 0 1 1 mud\n", "d.txt:2: no surface type mud"},
      {"GROUND g w 64 32 2\nRAMP 0 0 1 1 0 1 y\n", "d.txt:2: RAMP"},
      {"GROUND g w 64 32 2\nLOOK lava PAINT red\n", "d.txt:2: LOOK"},
      {"GROUND g w 64 32 2\nBOX b 0 0 0 1 1 1 default TEXTURE\n", "d.txt:2: BOX"},
      {"GROUND g w 64 32 2\n\n# fine\nTREE 1\n", "d.txt:4: unknown line TREE"},
  };
  for (const auto& c : cases) {
    // Fresh strings for each case, so that a message from the one before cannot satisfy the check.
    std::string script, error;
    EXPECT_FALSE(tools::TerrainScript(c.text, "d.txt", &script, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
  }
}

}  // namespace
