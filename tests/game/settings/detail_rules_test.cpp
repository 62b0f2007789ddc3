// The detail rules on synthetic machines: each operator at its edges, operands and values of
// every kind, the first rule that holds, and rules of the wrong shape.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/detail_rules.h"
#include "qReader/qreader.h"
#include "tests/game/settings/settings_fixture.h"

namespace {

// One rule list under the key X, read back as the program reads detail.qrd.
class DetailRules : public ktest::SettingsTest {
 protected:
  // Wraps the rules in a tree under X, reads them through a real archive and returns the number
  // they give. It starts and stops the reader itself, because these tests never call Start and so
  // Stop does nothing at tear-down. The tree is freed while the reader is still up.
  int32 Value(const std::string& rules, const DetailMachine& m, int32 fallback = -1) {
    qRdrInit(nullptr);
    Rules("{ X { " + rules + " } }");
    qRdrNode* tree = qRdrOpen("detail.qrd");
    EXPECT_NE(tree, nullptr);
    const int32 v = DetailRuleValue(tree, "X", m, fallback);
    qRdrFree(tree);
    qRdrShutdown();
    return v;
  }
  // Changes the clock only; the class and the other fields stay those of the slow machine.
  static DetailMachine MHz(int32 mhz) {
    DetailMachine m = ktest::kSlowMachine;
    m.cpuMHz = mhz;
    return m;
  }
};

struct ConditionCase {
  const char* name;
  const char* condition;
  int32 mhz;
  bool holds;
};

// "~=" is near within 2 % of the machine's own value, strictly.
const ConditionCase kConditions[] = {
    {"NearBelow", "{ CPU_MHZ \"~=\" 200 }", 197, true},
    {"NearTooFar", "{ CPU_MHZ \"~=\" 200 }", 196, false},
    {"NearAbove", "{ CPU_MHZ \"~=\" 200 }", 203, true},
    {"Equal", "{ CPU_MHZ \"==\" 166 }", 166, true},
    {"NotEqual", "{ CPU_MHZ \"!=\" 166 }", 166, false},
    {"Less", "{ CPU_MHZ \"<\" 166 }", 166, false},
    {"LessOrEqual", "{ CPU_MHZ \"<=\" 166 }", 166, true},
    {"Greater", "{ CPU_MHZ \">\" 165 }", 166, true},
    {"GreaterOrEqual", "{ CPU_MHZ \">=\" 167 }", 166, false},
    {"FloatOperandTruncated", "{ CPU_MHZ \"==\" 166.9 }", 166, true},
    {"SymbolOperand", "{ CPU_CLASS \"==\" CPU_CLASS_PENTIUM }", 0, true},
    {"WrongCaseSymbolIsZero", "{ CPU_CLASS \"==\" Cpu_Class_Pentium }", 0, false},
    {"UnknownVariableIsZero", "{ CPU_SPEED \"==\" 0 }", 166, true},
    {"UnknownOperator", "{ CPU_MHZ \"=\" 166 }", 166, false},
    {"OperatorNotAString", "{ CPU_MHZ 1 166 }", 166, false},
    {"TwoElements", "{ CPU_MHZ \"==\" }", 166, false},
    {"FourElements", "{ CPU_MHZ \"==\" 166 1 }", 166, false},
    {"PlainStringNotDefault", "default", 166, false},
    {"AnInt", "1", 166, false},
};

class DetailCondition : public DetailRules, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(DetailCondition, HoldsAsTheOperatorSays) {
  const ConditionCase& c = GetParam();
  // The condition is put in front of the value 7. A malformed or unknown one must count as not
  // holding, which leaves the fallback of -1.
  EXPECT_EQ(Value("{ " + std::string(c.condition) + " 7 }", MHz(c.mhz)), c.holds ? 7 : -1) << c.condition;
}

INSTANTIATE_TEST_SUITE_P(Operators, DetailCondition, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailRules, ValuesOfEveryKind) {
  const DetailMachine m = MHz(100);
  EXPECT_EQ(Value("{ DEFAULT 2.9 }", m), 2);
  // Fractions are cut towards zero; rounding down would give -3.
  EXPECT_EQ(Value("{ DEFAULT -2.9 }", m), -2);
  EXPECT_EQ(Value("{ DEFAULT HIGH }", m), 0);
  EXPECT_EQ(Value("{ DEFAULT High }", m), 0);
  EXPECT_EQ(Value("{ DEFAULT TEXMEM_6MB }", m), 2);
  EXPECT_EQ(Value("{ DEFAULT QVID_1024x768x16 }", m), 7);
  // A list is no usable value and counts as 0, but the rule still applies, or the result would be
  // the fallback of -1.
  EXPECT_EQ(Value("{ DEFAULT { 1 2 } }", m), 0);
  // Floats beyond the int range are held to it rather than converted out of range.
  EXPECT_EQ(Value("{ DEFAULT 1e30 }", m), 2147483647);
  EXPECT_EQ(Value("{ DEFAULT -1e30 }", m), -2147483647 - 1);
}

// Order decides. At 150 MHz both comparisons hold and the first gives LOW (2), at 300 only the
// second does, and at 3000 the first DEFAULT gives 0, so the 5 is never reached.
TEST_F(DetailRules, TheFirstRuleThatHoldsGivesTheValue) {
  const std::string rules =
      "{ { CPU_MHZ \"<\" 200 } LOW } { { CPU_MHZ \"<\" 400 } MEDIUM } { DEFAULT HIGH } { DEFAULT 5 }";
  EXPECT_EQ(Value(rules, MHz(150)), 2);
  EXPECT_EQ(Value(rules, MHz(300)), 1);
  EXPECT_EQ(Value(rules, MHz(3000)), 0);
}

TEST_F(DetailRules, MalformedRulesAreSkippedAndNoMatchGivesTheFallback) {
  const DetailMachine m = MHz(100);
  // The first three entries are no pairs of condition and value, and the last is well formed but
  // 100 is not below 50, so the caller's 9 comes back.
  EXPECT_EQ(Value("{ DEFAULT } 3 { DEFAULT 1 2 } { { CPU_MHZ \"<\" 50 } 4 }", m, 9), 9);
  // A malformed rule does not end the search; the next one still gives its value.
  EXPECT_EQ(Value("{ DEFAULT } { DEFAULT 6 }", m, 9), 6);
}

TEST_F(DetailRules, KeysAreTopLevelOnly) {
  qRdrInit(nullptr);
  Rules("{ Outer { X { { DEFAULT 4 } } } Y 3 }");
  qRdrNode* tree = qRdrOpen("detail.qrd");
  ASSERT_NE(tree, nullptr);
  // The only X lies inside Outer, and the search does not go down into nested lists.
  EXPECT_EQ(DetailRuleValue(tree, "X", MHz(100), -1), -1);
  EXPECT_EQ(DetailRuleValue(tree, "Y", MHz(100), -1), -1);  // not a rule list
  EXPECT_EQ(DetailRuleValue(tree, "Missing", MHz(100), 8), 8);
  // A null tree, as when there is no rules file, gives the fallback too.
  EXPECT_EQ(DetailRuleValue(nullptr, "X", MHz(100), 8), 8);
  qRdrFree(tree);
  qRdrShutdown();
}

TEST(DetailMachineRecord, TheRealMachineIsReadUnlessOneIsInjected) {
  DetailSetMachine(&ktest::kSlowMachine);
  EXPECT_EQ(DetailGetMachine().cpuMHz, 166);
  // Null ends the injection, here and for later tests. The real machine's values vary, so only
  // their ranges can be checked.
  DetailSetMachine(nullptr);
  const DetailMachine real = DetailGetMachine();
  EXPECT_GE(real.cpuClass, 0);
  EXPECT_LE(real.cpuClass, 7);
  EXPECT_TRUE(real.hwAccel == 0 || real.hwAccel == 1);
}

}  // namespace
