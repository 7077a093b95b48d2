/*
 * Checks insertion in three ways. A table of cases gives the exact trace lines and final shape for
 * one insertion into a prepared tree, covering the four rotations, refused names and the byte
 * order. Two small tests look at a fresh entry's fields and at the empty name. Last, a long
 * pseudo-random run feeds the same names to the register and to a recursive model, and compares
 * trace and shape after each insertion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "register/employee_tree.h"
#include "register/testing/employee_tree_inspector.h"
#include "tests/support/case_title.h"
#include "tests/support/stdout_capture.h"

namespace {

using Lines = std::vector<std::string>;

// Shapes are written as name:height(left,right): a dash is an absent child, a leaf has no brackets
// and a star marks a deleted entry. "Beth Bond:1(Alan Ames:0,Carl Cruz*:0)" is a root of height 1
// over two leaves, the right one deleted.
struct InsertCase {
  const char* title;
  Lines inserted;  // before the insertion under test
  Lines removed;   // marked deleted after those insertions
  std::string name;
  bool added;
  Lines trace;
  std::string shape;  // after the insertion under test
};

class InsertTrace : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertTrace, WritesTheStepsAndLeavesTheShape) {
  const InsertCase& c = GetParam();
  EmployeeTree tree("Factory", 5.0F);
  StdoutCapture out;
  for (const std::string& name : c.inserted) tree.insert(name);
  for (const std::string& name : c.removed) tree.remove(name);
  // Building the tree has written its own trace; dropping it here leaves only the lines of the
  // insertion under test.
  out.take();

  EXPECT_EQ(tree.insert(c.name), c.added);
  EXPECT_EQ(out.takeLines(), c.trace);
  EXPECT_EQ(describeShape(EmployeeTreeInspector::root(tree)), c.shape);
}

// The one balanced tree of these three names. The orders Alan-Beth-Carl, Carl-Beth-Alan,
// Carl-Alan-Beth and Alan-Carl-Beth each need a different rotation and all end here, so the trace
// is what tells them apart.
const std::string kAscending = "Beth Bond:1(Alan Ames:0,Carl Cruz:0)";

// A refused name still leaves the turns taken on the way to its entry, so a repeat at the root
// traces nothing. In RotationBelowTheRoot, Emil lands under Dora, Carl then has heights -1 and 1
// below it, and Dora is promoted there while Beth keeps height 2. BytesCompareUnsigned puts 0xC3
// (195) after 'Z' (90); as a signed value it would be -61 and go left.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertTrace,
    testing::Values(
        InsertCase{
            "FirstEntryBecomesTheRoot", {}, {}, "Alan Ames", true, {"Inserted."}, "Alan Ames:0"},
        InsertCase{"SecondEntryGoesRight",
                   {"Alan Ames"},
                   {},
                   "Beth Bond",
                   true,
                   {"Went to the right. ", "Inserted."},
                   "Alan Ames:1(-,Beth Bond:0)"},
        InsertCase{
            "AscendingRotatesRight",
            {"Alan Ames", "Beth Bond"},
            {},
            "Carl Cruz",
            true,
            {"Went to the right. ", "Went to the right. ", "Inserted.",
             "Unbalanced on the tree right branch detected.", "Single right rotation applied."},
            kAscending},
        InsertCase{
            "DescendingRotatesLeft",
            {"Carl Cruz", "Beth Bond"},
            {},
            "Alan Ames",
            true,
            {"Went to the Left. ", "Went to the Left. ", "Inserted.",
             "Unbalanced on the tree left branch detected.", "Single left rotation applied."},
            kAscending},
        InsertCase{
            "LeftRightZigZagRotatesTwice",
            {"Carl Cruz", "Alan Ames"},
            {},
            "Beth Bond",
            true,
            {"Went to the Left. ", "Went to the right. ", "Inserted.",
             "Unbalanced on the tree left branch detected.", "Double left rotation applied."},
            kAscending},
        InsertCase{
            "RightLeftZigZagRotatesTwice",
            {"Alan Ames", "Carl Cruz"},
            {},
            "Beth Bond",
            true,
            {"Went to the right. ", "Went to the Left. ", "Inserted.",
             "Unbalanced on the tree right branch detected.", "Double right rotation applied."},
            kAscending},
        InsertCase{"GrowingWithoutRotation",
                   {"Alan Ames", "Beth Bond", "Carl Cruz"},
                   {},
                   "Dora Dunn",
                   true,
                   {"Went to the right. ", "Went to the right. ", "Inserted."},
                   "Beth Bond:2(Alan Ames:0,Carl Cruz:1(-,Dora Dunn:0))"},
        InsertCase{
            "RotationBelowTheRoot",
            {"Alan Ames", "Beth Bond", "Carl Cruz", "Dora Dunn"},
            {},
            "Emil Eads",
            true,
            {"Went to the right. ", "Went to the right. ", "Went to the right. ", "Inserted.",
             "Unbalanced on the tree right branch detected.", "Single right rotation applied."},
            "Beth Bond:2(Alan Ames:0,Dora Dunn:1(Carl Cruz:0,Emil Eads:0))"},
        InsertCase{"RepeatedNameBelowTheRootChangesNothing",
                   {"Alan Ames", "Beth Bond", "Carl Cruz"},
                   {},
                   "Carl Cruz",
                   false,
                   {"Went to the right. "},
                   kAscending},
        InsertCase{"RepeatedRootNameWritesNothing",
                   {"Alan Ames", "Beth Bond", "Carl Cruz"},
                   {},
                   "Beth Bond",
                   false,
                   {},
                   kAscending},
        InsertCase{"DeletedNameStaysDeleted",
                   {"Alan Ames", "Beth Bond", "Carl Cruz"},
                   {"Carl Cruz"},
                   "Carl Cruz",
                   false,
                   {"Went to the right. "},
                   "Beth Bond:1(Alan Ames:0,Carl Cruz*:0)"},
        InsertCase{
            "DeletedEntriesStillBalance",
            {"Alan Ames", "Beth Bond"},
            {"Alan Ames", "Beth Bond"},
            "Carl Cruz",
            true,
            {"Went to the right. ", "Went to the right. ", "Inserted.",
             "Unbalanced on the tree right branch detected.", "Single right rotation applied."},
            "Beth Bond*:1(Alan Ames*:0,Carl Cruz:0)"},
        InsertCase{"CapitalsSortBeforeSmallLetters",
                   {"Bob Jones"},
                   {},
                   "adam smith",
                   true,
                   {"Went to the right. ", "Inserted."},
                   "Bob Jones:1(-,adam smith:0)"},
        InsertCase{"CaseMakesADifferentName",
                   {"Bob Jones"},
                   {},
                   "bob jones",
                   true,
                   {"Went to the right. ", "Inserted."},
                   "Bob Jones:1(-,bob jones:0)"},
        InsertCase{"SpaceSortsBeforeLetters",
                   {"Anna Lee"},
                   {},
                   "Ann Lee",
                   true,
                   {"Went to the Left. ", "Inserted."},
                   "Anna Lee:1(Ann Lee:0,-)"},
        InsertCase{"PrefixSortsFirst",
                   {"Al Lim"},
                   {},
                   "Al Li",
                   true,
                   {"Went to the Left. ", "Inserted."},
                   "Al Lim:1(Al Li:0,-)"},
        InsertCase{"BytesCompareUnsigned",
                   {"Zed Zed"},
                   {},
                   "\xC3\x89mile Eads",
                   true,
                   {"Went to the right. ", "Inserted."},
                   "Zed Zed:1(-,\xC3\x89mile Eads:0)"}),
    CaseTitle());

TEST(Insert, NewEntryIsLiveWithNoHoursAndPayRateIsKept) {
  EmployeeTree tree("Sales", 6.0F);
  StdoutCapture out;
  tree.insert("Alan Ames");
  const EmployeeNode* root = EmployeeTreeInspector::root(tree);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "Alan Ames");
  EXPECT_EQ(root->hoursWorked, 0);
  EXPECT_FALSE(root->deleted);
  EXPECT_EQ(tree.getPayRate(), 6.0F);
}

TEST(Insert, AcceptsTheEmptyName) {
  EmployeeTree tree("Sales", 6.0F);
  StdoutCapture out;
  EXPECT_TRUE(tree.insert(""));
  EXPECT_FALSE(tree.insert(""));
  EXPECT_EQ(describeShape(EmployeeTreeInspector::root(tree)), ":0");
}

// The insertion as a recursion into each subtree that recomputes the height on every return,
// step by step: the register's trace and shape must be this one's, whatever the order.
class RecursiveInsertion {
 public:
  // The trace lines of inserting `key`.
  Lines insert(const std::string& key) {
    Lines trace;
    // A rotation at the top promotes another entry, so the root is taken anew from each insertion.
    root_ = insert(key, root_, trace);
    return trace;
  }
  // Only marks the entry, which stays linked and goes on counting in heights. A name never
  // inserted matches nothing.
  void remove(const std::string& key) {
    for (EmployeeNode& entry : entries_) {
      if (entry.name == key) entry.deleted = true;
    }
  }
  const EmployeeNode* root() const { return root_; }

 private:
  static int height(const EmployeeNode* entry) { return entry == nullptr ? -1 : entry->height; }
  // Relies on the heights stored in the children, so it has to run from the bottom up. A leaf gets
  // max(-1, -1) + 1 = 0.
  static void updateHeight(EmployeeNode* entry) {
    entry->height = std::max(height(entry->left), height(entry->right)) + 1;
  }
  // The left child must exist. Its right subtree sorts between the two entries, so it can become
  // entry's left. `entry` is measured first because it is now a child of `promoted`.
  static EmployeeNode* promoteLeft(EmployeeNode* entry) {
    EmployeeNode* promoted = entry->left;
    entry->left = promoted->right;
    promoted->right = entry;
    updateHeight(entry);
    updateHeight(promoted);
    return promoted;
  }
  static EmployeeNode* promoteRight(EmployeeNode* entry) {
    EmployeeNode* promoted = entry->right;
    entry->right = promoted->left;
    promoted->left = entry;
    updateHeight(entry);
    updateHeight(promoted);
    return promoted;
  }

  // Returns the subtree's root after the insertion, which the caller must store: it may be a new
  // leaf or a promoted child. Turns are traced on the way down, imbalances on the way back. An
  // equal name, live or deleted, takes no branch and so adds neither line nor entry.
  EmployeeNode* insert(const std::string& key, EmployeeNode* subtree, Lines& trace) {
    if (subtree == nullptr) {
      trace.push_back("Inserted.");
      subtree = &entries_.emplace_back(key, 0);
    } else if (subtree->name.compare(key) > 0) {
      trace.push_back("Went to the Left. ");
      subtree->left = insert(key, subtree->left, trace);
      // Only the side just descended can have grown, and by one at most, so the difference never
      // passes 2.
      if (height(subtree->left) - height(subtree->right) == 2) {
        trace.push_back("Unbalanced on the tree left branch detected.");
        // The key lies under the left child, and its side there picks the rotation. With Carl over
        // Alan and Beth added, Beth sorts after Alan: promoteRight(Alan) puts Beth over Alan, then
        // promoteLeft(Carl) puts Beth over both.
        if (key.compare(subtree->left->name) < 0) {
          trace.push_back("Single left rotation applied.");
        } else {
          trace.push_back("Double left rotation applied.");
          subtree->left = promoteRight(subtree->left);
        }
        subtree = promoteLeft(subtree);
      }
    } else if (subtree->name.compare(key) < 0) {
      trace.push_back("Went to the right. ");
      subtree->right = insert(key, subtree->right, trace);
      if (height(subtree->right) - height(subtree->left) == 2) {
        trace.push_back("Unbalanced on the tree right branch detected.");
        if (key.compare(subtree->right->name) > 0) {
          trace.push_back("Single right rotation applied.");
        } else {
          trace.push_back("Double right rotation applied.");
          subtree->right = promoteLeft(subtree->right);
        }
        subtree = promoteRight(subtree);
      }
    }
    // Runs at every level, even after a rotation or for a repeated name, where it changes nothing;
    // the register instead stops climbing once a height is unchanged.
    updateHeight(subtree);
    return subtree;
  }

  // A deque, because emplace_back() leaves existing elements where they are; the entries link to
  // each other by pointer, and a growing vector would leave those dangling.
  std::deque<EmployeeNode> entries_;
  EmployeeNode* root_ = nullptr;
};

TEST(Insert, WritesTheTraceAndLeavesTheShapeOfTheRecursiveInsertion) {
  // A fixed seed repeats the same run with the same standard library; the distributions may give
  // other numbers in another.
  std::mt19937 random(20261225);
  // Few names, so that repeats and deleted names are met often.
  std::uniform_int_distribution<int> nameIndex(0, 600);
  std::uniform_int_distribution<int> removal(0, 9);
  EmployeeTree tree("Factory", 5.0F);
  RecursiveInsertion model;
  StdoutCapture out;
  for (int step = 0; step < 3000; ++step) {
    const std::string name = "Emp " + std::to_string(nameIndex(random));
    if (removal(random) == 0) {
      tree.remove(name);
      model.remove(name);
      // A removal's trace is not compared, only cleared, so that the next insertion's lines stand
      // alone.
      out.take();
      continue;
    }
    tree.insert(name);
    // The model inserts inside this assertion, so the shapes can be compared only after it. The
    // first mismatch ends the test, as later steps would build on trees that already differ.
    ASSERT_EQ(out.takeLines(), model.insert(name)) << "step " << step << ", " << name;
    ASSERT_EQ(describeShape(EmployeeTreeInspector::root(tree)), describeShape(model.root()))
        << "step " << step;
  }
}

}  // namespace
