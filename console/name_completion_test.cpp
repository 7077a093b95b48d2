/*
 * Fills a register with a handful of names, asks for the completion candidates of either name
 * prompt, and collects what they hand to a callback. The parameterised cases compare the collected
 * list whole, so order and repeats count as much as content, and also require that nothing was
 * printed. Two further tests cover a callback that stops the walk and a run of names long enough
 * to be skipped.
 */
#include "console/name_completion.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/case_title.h"
#include "tests/support/stdout_capture.h"

namespace {

using Candidates = std::vector<std::string>;

// A register of first names of one and two words, "Mark Ray" deleted.
class NameCandidates : public testing::Test {
 protected:
  NameCandidates() {
    for (const char* name : {"Mary Smith", "Mary Ann Lee", "Mary Ann Cole", "Mark Ray",
                             "Maryanne Fox", "Mary Ann Lee Jr", "Bob Ray"}) {
      tree.insert(name);
    }
    tree.remove("Mark Ray");
    // Drops whatever the insertions and the removal wrote, so that a later take() shows only the
    // output of the candidates.
    out.take();
  }

  static Candidates of(const CompletionCandidates& candidates, std::string_view typed) {
    Candidates taken;
    candidates(typed, [&](std::string_view candidate) {
      taken.emplace_back(candidate);
      return true;
    });
    return taken;
  }

  // Declared before the register, so the capture is in place when the register is built and
  // outlives it.
  StdoutCapture out;
  EmployeeTree tree{"Factory", 5.0F};
};

struct CandidatesCase {
  std::string title;
  std::string firstName;  // empty: at the first-name prompt
  std::string typed;
  Candidates candidates;
};

class CandidatesAtAPrompt : public NameCandidates,
                            public testing::WithParamInterface<CandidatesCase> {};

TEST_P(CandidatesAtAPrompt, AreTheLiveNamesEachOnce) {
  const CandidatesCase& prompt = GetParam();
  const CompletionCandidates candidates = prompt.firstName.empty()
                                              ? firstNameCandidates(tree)
                                              : lastNameCandidates(tree, prompt.firstName);
  EXPECT_EQ(of(candidates, prompt.typed), prompt.candidates);
  EXPECT_EQ(out.take(), "");
}

// For "Mary " the search for the word's end starts at index 5: "Mary Ann Cole" is cut at index 8
// to "Mary Ann", while "Mary Smith" has no further space and stays whole.
INSTANTIATE_TEST_SUITE_P(
    Prompts, CandidatesAtAPrompt,
    testing::Values(
        CandidatesCase{"FirstNamesToTheirWordsEnd", "", "Ma", {"Mary", "Maryanne"}},
        CandidatesCase{"AllFirstWords", "", "", {"Bob", "Mary", "Maryanne"}},
        CandidatesCase{"TheNextWord", "", "Mary ", {"Mary Ann", "Mary Smith"}},
        CandidatesCase{"AWordBegun", "", "Mary A", {"Mary Ann"}},
        CandidatesCase{"PastTheFirstName", "", "Mary Ann ", {"Mary Ann Cole", "Mary Ann Lee"}},
        CandidatesCase{"ADeletedNameAlone", "", "Mark", {}},
        CandidatesCase{
            "LastNamesWhole", "Mary", "", {"Ann Cole", "Ann Lee", "Ann Lee Jr", "Smith"}},
        CandidatesCase{"LastNamesBegun", "Mary", "S", {"Smith"}},
        CandidatesCase{"AFirstNameOfTwoWords", "Mary Ann", "", {"Cole", "Lee", "Lee Jr"}},
        CandidatesCase{"NoLastNameAfterADeletedName", "Mark", "", {}},
        CandidatesCase{"NoSuchFirstName", "Ann", "", {}}),
    CaseTitle());

TEST_F(NameCandidates, StopWhenAsked) {
  Candidates taken;
  firstNameCandidates(tree)("", [&](std::string_view candidate) {
    taken.emplace_back(candidate);
    return false;
  });
  EXPECT_EQ(taken, Candidates{"Bob"});
}

// A run of names longer than the walk takes before it descends past them, around which other
// candidates stand.
TEST(NameCandidatesOfALongRun, AreEachOnceInOrder) {
  StdoutCapture out;
  EmployeeTree tree{"Sales", 6.0F};
  tree.insert("Kiki Dee");
  // "Kim 100" gives the candidate and "Kim 101" to "Kim 108" are its eight repeats, which end the
  // walk; it resumes from "Kim!", past every "Kim ..." but before "Kimberly Fox".
  for (int i = 0; i < 20; ++i) tree.insert("Kim " + std::to_string(100 + i));
  tree.insert("Kimberly Fox");
  tree.insert("Kip Lee");
  Candidates taken;
  firstNameCandidates(tree)("Ki", [&](std::string_view candidate) {
    taken.emplace_back(candidate);
    return true;
  });
  EXPECT_EQ(taken, (Candidates{"Kiki", "Kim", "Kimberly", "Kip"}));
}

}  // namespace
