/*
 * Checks the walk over names with a given beginning against a small fixed register that holds live
 * and deleted entries. The fixture fills the register and discards the trace this produces, so a
 * test that then reads the output sees only what the walk wrote. A helper gathers the visited
 * names into a list, which the parameterized cases compare with the expected names in order.
 * Separate tests cover stopping early and a register with no entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "register/employee_tree.h"
#include "register/testing/employee_tree_inspector.h"
#include "tests/support/case_title.h"
#include "tests/support/stdout_capture.h"

namespace {

using Names = std::vector<std::string>;

// A register of names that share beginnings at word ends and inside words, hold spaces in
// their first names, and letters beyond ASCII; "Mark Ray" and "Zed Bloom" deleted.
class NamesBeginningWith : public testing::Test {
 protected:
  NamesBeginningWith() {
    for (const char* name :
         {"Mary Smith", "Bob Ray", "Mary Ann Lee", "Mark Ray", "Zo\xc3\xab M", "Maryanne Fox",
          "Mary Ann Cole", "Zed Bloom", "Ma Rainey", "Zo\xc3\xab M\xc3\xbcller", "Amy Wu"}) {
      tree.insert(name);
    }
    // Removal only marks these two, so they stay in the tree and the walk has to pass through them
    // without reporting them.
    tree.remove("Mark Ray");
    tree.remove("Zed Bloom");
    // Drops the trace lines of the inserts and removals; left in place, they would fail the check
    // for empty output.
    out.take();
  }

  // The visitor adds a name before it compares the count, so `wanted` of 2 returns true after the
  // first name and false after the second. The default of 100 exceeds the eleven names, so such a
  // walk is never cut short.
  Names visited(std::string_view prefix, std::string_view from = {}, std::size_t wanted = 100) {
    Names names;
    tree.visitNamesBeginningWith(prefix, from, [&](std::string_view name) {
      names.emplace_back(name);
      return names.size() < wanted;
    });
    return names;
  }

  StdoutCapture out;
  EmployeeTree tree{"Factory", 5.0F};
};

struct PrefixCase {
  std::string title;
  std::string prefix;
  Names names;         // in the register's order
  std::string from{};  // where the walk starts
};

// Joins the parameter to the shared fixture, which plain TEST_F tests can then still use without
// one.
class NamesWithPrefix : public NamesBeginningWith,
                        public testing::WithParamInterface<PrefixCase> {};

TEST_P(NamesWithPrefix, AreTheLiveOnesInOrderWithNoTraceAndNoChange) {
  const std::string shapeBefore = describeShape(EmployeeTreeInspector::root(tree));
  EXPECT_EQ(visited(GetParam().prefix, GetParam().from), GetParam().names);
  EXPECT_EQ(out.take(), "");
  EXPECT_EQ(describeShape(EmployeeTreeInspector::root(tree)), shapeBefore);
}

// Order is by bytes: "Mary!" sorts after "Mary Smith", since a space (0x20) precedes '!' (0x21),
// but before "Maryanne Fox", the one name left. A prefix may also end inside a UTF-8 letter.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, NamesWithPrefix,
    testing::Values(
        PrefixCase{"Empty",
                   "",
                   {"Amy Wu", "Bob Ray", "Ma Rainey", "Mary Ann Cole", "Mary Ann Lee", "Mary Smith",
                    "Maryanne Fox", "Zo\xc3\xab M", "Zo\xc3\xab M\xc3\xbcller"}},
        PrefixCase{"InsideAWord",
                   "Ma",
                   {"Ma Rainey", "Mary Ann Cole", "Mary Ann Lee", "Mary Smith", "Maryanne Fox"}},
        PrefixCase{
            "AtAWordsEnd", "Mary", {"Mary Ann Cole", "Mary Ann Lee", "Mary Smith", "Maryanne Fox"}},
        PrefixCase{"WithItsSpace", "Mary ", {"Mary Ann Cole", "Mary Ann Lee", "Mary Smith"}},
        PrefixCase{"ASpaceInTheFirstName", "Mary Ann ", {"Mary Ann Cole", "Mary Ann Lee"}},
        PrefixCase{"AWholeName", "Mary Ann Lee", {"Mary Ann Lee"}},
        PrefixCase{"LongerThanEveryName", "Mary Ann Lee and more", {}},
        PrefixCase{"OnlyADeletedName", "Mark", {}},
        PrefixCase{"DeletedAndLiveNames", "Z", {"Zo\xc3\xab M", "Zo\xc3\xab M\xc3\xbcller"}},
        PrefixCase{"APartOfAUtf8Letter", "Zo\xc3", {"Zo\xc3\xab M", "Zo\xc3\xab M\xc3\xbcller"}},
        PrefixCase{"BeyondAscii", "Zo\xc3\xab M\xc3", {"Zo\xc3\xab M\xc3\xbcller"}},
        PrefixCase{"BeforeEveryName", "A", {"Amy Wu"}}, PrefixCase{"PastEveryName", "zz", {}},
        PrefixCase{"CaseCounts", "mary", {}},
        PrefixCase{"PastTheNamesOfAWord", "Mary", {"Maryanne Fox"}, "Mary!"},
        PrefixCase{"FromANameOfTheRun",
                   "Mary",
                   {"Mary Ann Lee", "Mary Smith", "Maryanne Fox"},
                   "Mary Ann Lee"},
        PrefixCase{
            "FromBeforeTheRun", "Mary ", {"Mary Ann Cole", "Mary Ann Lee", "Mary Smith"}, "Amy"},
        PrefixCase{"FromPastTheRun", "Mary", {}, "Mb"},
        PrefixCase{"FromADeletedName",
                   "",
                   {"Mary Ann Cole", "Mary Ann Lee", "Mary Smith", "Maryanne Fox", "Zo\xc3\xab M",
                    "Zo\xc3\xab M\xc3\xbcller"},
                   "Mark Ray"}),
    CaseTitle());

TEST_F(NamesBeginningWith, StopsWhenTheVisitAsks) {
  EXPECT_EQ(visited("Mary", {}, 2), (Names{"Mary Ann Cole", "Mary Ann Lee"}));
  EXPECT_EQ(visited("", {}, 1), (Names{"Amy Wu"}));
}

TEST(NamesBeginningWithInAnEmptyRegister, AreNone) {
  const EmployeeTree tree{"Sales", 6.0F};
  bool visited = false;
  // The assignment yields true, so a single call would both record itself and let the walk go on.
  tree.visitNamesBeginningWith("", "", [&](std::string_view) { return visited = true; });
  EXPECT_FALSE(visited);
}

}  // namespace
