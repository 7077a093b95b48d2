// Fuzzes the line editor against its model (editor/testing/model_check.h): the input's first
// byte picks the width (80, 20, 7, 3, 2 or 1 columns, by its value modulo 6) and the rows (2
// when its bit 3 is set, else 24); the rest is typed as the keys it decodes into, but for
// Ctrl-Z, a stop and continue, and Ctrl-\, a resize to the next width, which a terminal would
// take for itself. Any difference from the model, on the line or the screen, aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "editor/keys.h"
#include "editor/testing/model_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr std::size_t kWidths[] = {80, 20, 7, 3, 2, 1};
  const std::size_t width = kWidths[data[0] % 6];
  const std::size_t rows = (data[0] & 0x08U) != 0 ? 2 : 24;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> keys;
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] == '\x1a' || bytes[at] == '\x1c') {
      keys.push_back(bytes[at] == '\x1a' ? kStop : kResize);
      ++at;
      continue;
    }
    Key key;
    const std::size_t length = decodeKey(bytes.substr(at), true, EditingCharacters{}, key);
    keys.emplace_back(bytes.substr(at, length));
    at += length;
  }
  const std::string difference = differenceFromTheModel(keys, width, rows);
  if (!difference.empty()) {
    std::fprintf(stderr, "line_editor_fuzzer: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
