/*
 * Checks removal, search and the hours update on a small tree of known shape, by what they return
 * and by the lines they write to standard output. Those lines reveal the path: one direction line
 * for each entry passed, then a closing line only when a live entry was found. Output from setup
 * is drained before a test compares anything, so each comparison sees only the calls under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "register/employee_tree.h"
#include "register/testing/employee_tree_inspector.h"
#include "tests/support/case_title.h"
#include "tests/support/stdout_capture.h"

namespace {

using Lines = std::vector<std::string>;

// Names that sort D < G < K < T, inserted as K, D, T, G: K is the root with D on its left and
// T on its right, and G is the right child of D.
const std::string D = "Dan Diaz";
const std::string G = "Gil Gray";
const std::string K = "Kim Kerr";
const std::string T = "Tom Tate";
// Each name is followed by the height of its subtree, a leaf having 0, then by its two children in
// parentheses, with - for an absent one. A deleted entry's name carries a star.
const std::string kShape = "Kim Kerr:2(Dan Diaz:1(-,Gil Gray:0),Tom Tate:0)";

class Lookup : public testing::Test {
 protected:
  Lookup() {
    for (const std::string& name : {K, D, T, G}) tree.insert(name);
    // The paths expected below all rest on this shape. The check is an EXPECT because the ASSERT
    // macros return from the function, which a constructor does not allow.
    EXPECT_EQ(describeShape(EmployeeTreeInspector::root(tree)), kShape);
    out.take();
  }

  void removeQuietly(const std::string& name) {
    tree.remove(name);
    out.take();
  }

  // The name of a found entry, or "null".
  static std::string nameOf(const EmployeeNode* entry) {
    return entry == nullptr ? "null" : entry->name;
  }

  // Declared before the tree, so that the capture is in place before the tree is built and
  // outlasts it.
  StdoutCapture out;
  EmployeeTree tree{"Sales", 6.0F};
};

struct SearchCase {
  const char* title;
  Lines removed;
  std::string name;
  std::string found;
  Lines trace;
};

class Search : public Lookup, public testing::WithParamInterface<SearchCase> {};

TEST_P(Search, FollowsOnePathAndFindsOnlyLiveEntries) {
  const SearchCase& c = GetParam();
  for (const std::string& name : c.removed) removeQuietly(name);
  EXPECT_EQ(nameOf(tree.search(c.name)), c.found);
  EXPECT_EQ(out.takeLines(), c.trace);
}

// For Eve Ervin, K sorts after the key (left), D before it (right) and G after it (left, to no
// child): three turns and no closing line. Case counts, and lower case sorts after upper case, so
// "kim Kerr" passes to the right of both K and T. A proper prefix sorts first: "Kim Ker" turns
// left at K, "Kim Kerrs" right.
INSTANTIATE_TEST_SUITE_P(
    Cases, Search,
    testing::Values(
        SearchCase{"Root", {}, K, K, {"Searched!"}},
        SearchCase{
            "TwoLevelsDown", {}, G, G, {"Went to the left.", "Went to the right.", "Searched!"}},
        SearchCase{"AbsentBetweenDAndG",
                   {},
                   "Eve Ervin",
                   "null",
                   {"Went to the left.", "Went to the right.", "Went to the left."}},
        SearchCase{
            "AbsentAfterT", {}, "Zoe Zhu", "null", {"Went to the right.", "Went to the right."}},
        SearchCase{"DeletedEntryEndsTheDescent", {D}, D, "null", {"Went to the left."}},
        SearchCase{"LiveEntryBelowADeletedOne",
                   {D},
                   G,
                   G,
                   {"Went to the left.", "Went to the right.", "Searched!"}},
        SearchCase{"CaseDiffersFromTheRoot",
                   {},
                   "kim Kerr",
                   "null",
                   {"Went to the right.", "Went to the right."}},
        SearchCase{"ProperPrefixOfAName",
                   {},
                   "Kim Ker",
                   "null",
                   {"Went to the left.", "Went to the right.", "Went to the right."}},
        SearchCase{"NameIsAProperPrefix",
                   {},
                   "Kim Kerrs",
                   "null",
                   {"Went to the right.", "Went to the left."}}),
    CaseTitle());

TEST_F(Lookup, RemoveMarksOnlyAndOnlyOnce) {
  // Hours other than the initial zero, so that the check after the removal can tell kept hours
  // from cleared ones.
  ASSERT_NE(tree.updateHours(D, 10), nullptr);
  out.take();

  EXPECT_TRUE(tree.remove(D));
  EXPECT_EQ(out.takeLines(), (Lines{"Went to the left.", "Deleted!"}));
  EXPECT_EQ(describeShape(EmployeeTreeInspector::root(tree)),
            "Kim Kerr:2(Dan Diaz*:1(-,Gil Gray:0),Tom Tate:0)");
  EXPECT_EQ(EmployeeTreeInspector::root(tree)->left->hoursWorked, 10);

  EXPECT_FALSE(tree.remove(D));
  EXPECT_EQ(out.takeLines(), (Lines{"Went to the left."}));

  // D is marked but still directs the descent, so G below it can be reached and removed.
  EXPECT_TRUE(tree.remove(G));
  EXPECT_EQ(out.takeLines(), (Lines{"Went to the left.", "Went to the right.", "Deleted!"}));
}

TEST_F(Lookup, UpdateHoursSetsLiveEntriesOnly) {
  EmployeeNode* g = tree.updateHours(G, 0);
  EXPECT_EQ(nameOf(g), G);
  EXPECT_EQ(out.takeLines(), (Lines{"Went to the left.", "Went to the right.", "Updated!"}));

  EXPECT_EQ(tree.updateHours(G, 40), g);
  EXPECT_EQ(g->hoursWorked, 40);
  EXPECT_EQ(tree.updateHours(G, 40), g) << "setting the same hours still updates";
  EXPECT_EQ(out.takeLines().back(), "Updated!");

  removeQuietly(G);
  EXPECT_EQ(tree.updateHours(G, 7), nullptr);
  EXPECT_EQ(out.takeLines(), (Lines{"Went to the left.", "Went to the right."}));
  // The pointer is still usable after the removal because the entry is only marked, and the
  // refused update has left its 40 hours alone.
  EXPECT_EQ(g->hoursWorked, 40);
}

// The tree keeps its last result in members, so each hit is followed by a miss, the order in which
// a stale result would show.
TEST_F(Lookup, ResultOfOneCallDoesNotCarryOver) {
  EXPECT_NE(tree.search(K), nullptr);
  EXPECT_EQ(tree.updateHours("Nobody Here", 3), nullptr);
  EXPECT_TRUE(tree.remove(T));
  EXPECT_FALSE(tree.remove("Nobody Here"));
}

TEST(LookupEmpty, WritesNothingAndFindsNothing) {
  EmployeeTree tree("Factory", 5.0F);
  StdoutCapture out;
  EXPECT_FALSE(tree.remove(K));
  EXPECT_EQ(tree.search(K), nullptr);
  EXPECT_EQ(tree.updateHours(K, 1), nullptr);
  EXPECT_EQ(out.take(), "");
}

// A deleted name stays taken: inserting it again is refused, writes nothing and does not revive
// the entry.
TEST(LookupSingle, RemovedOnlyEntryIsGoneForGood) {
  EmployeeTree tree("Factory", 5.0F);
  StdoutCapture out;
  tree.insert(K);
  out.take();
  EXPECT_TRUE(tree.remove(K));
  EXPECT_EQ(out.takeLines(), (Lines{"Deleted!"}));
  EXPECT_EQ(tree.search(K), nullptr);
  EXPECT_FALSE(tree.insert(K));
  EXPECT_EQ(out.take(), "");
  EXPECT_EQ(describeShape(EmployeeTreeInspector::root(tree)), "Kim Kerr*:0");
}

}  // namespace
