#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "register/employee_tree.h"
#include "register/testing/employee_tree_inspector.h"
#include "tests/support/case_title.h"
#include "tests/support/stdout_capture.h"

namespace {

using Lines = std::vector<std::string>;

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
  out.take();

  EXPECT_EQ(tree.insert(c.name), c.added);
  EXPECT_EQ(out.takeLines(), c.trace);
  EXPECT_EQ(describeShape(EmployeeTreeInspector::root(tree)), c.shape);
}

const std::string kAscending = "Beth Bond:1(Alan Ames:0,Carl Cruz:0)";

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

}  // namespace
