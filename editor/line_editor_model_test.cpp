// The line editor against its model (editor/testing/line_model.h) under seeded random keys,
// at widths from a wide terminal's down to one column.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/testing/model_check.h"

namespace {

// Each seed's keys at each width, with bytes that are not UTF-8 at every other seed, on a
// screen of 24 rows or, at every third, of 2, where a list of the candidates is asked about.
TEST(LineEditorModel, AgreesUnderRandomKeysAtEveryWidth) {
  for (const std::size_t width : {80U, 20U, 7U, 3U, 2U, 1U}) {
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
      const std::string difference = differenceFromTheModel(randomKeys(seed, 80, seed % 2 == 0),
                                                            width, seed % 3 == 0 ? 2 : 24);
      ASSERT_EQ(difference, "") << "seed " << seed;
    }
  }
}

}  // namespace
