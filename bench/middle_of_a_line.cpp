// The keys at the middle of a long line, through the line editor's public face (keys in, the
// bytes that bring the screen up to date out): the Rights that take the cursor there, a letter
// typed and Backspace, Ctrl-L, Ctrl-T and a letter typed over another. Prints, for each, the
// median of its times and the bytes it writes; asserts nothing.
//
//     build/bench/middle_of_a_line [CHARACTERS] [ROUNDS]
//
// CHARACTERS (default 100,000) letters at a prompt 80 columns wide, the cursor after half of
// them; each key measured ROUNDS times (default 21). The same source builds against the
// editors of earlier releases, whose header was terminal/line_editor.h, and leaves out the
// keys an editor does not have (bench/README.md has the commands).
#if __has_include("editor/line_editor.h")
#include "editor/line_editor.h"
#else
#include "terminal/line_editor.h"
#endif

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

namespace {

template <typename Kind, typename = void>
struct HasTranspose : std::false_type {};
template <typename Kind>
struct HasTranspose<Kind, std::void_t<decltype(Kind::transpose), decltype(Kind::overwrite)>>
    : std::true_type {};

struct Measured {
  double microseconds;
  std::size_t bytes;
};

// The keys applied and drawn: the time it took, and the bytes drawn.
template <typename Keys>
Measured measure(LineEditor& editor, const Keys& keys) {
  std::string out;
  const auto start = std::chrono::steady_clock::now();
  for (const Key& key : keys) editor.apply(key);
  editor.draw(out);
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  return {took.count(), out.size()};
}

Measured measure(LineEditor& editor, const Key& key) {
  return measure(editor, std::vector<Key>{key});
}

void print(const char* what, std::vector<Measured> rounds) {
  std::sort(rounds.begin(), rounds.end(),
            [](const Measured& a, const Measured& b) { return a.microseconds < b.microseconds; });
  const Measured& median = rounds[rounds.size() / 2];
  std::printf("%28s: %10.1f us, %7zu bytes\n", what, median.microseconds, median.bytes);
}

// The editor with `count` letters at a prompt, the cursor after half of them.
void setUp(LineEditor& editor, std::size_t count) {
  editor.begin("first name: ", 80);
  std::string out;
  for (std::size_t i = 0; i < count; ++i) editor.apply(Key{KeyKind::text, "a"});
  editor.draw(out);
  editor.apply(Key{KeyKind::home, {}});
  editor.draw(out);
}

template <typename Kind = KeyKind>
void measureTheKeysOfLaterEditors(std::size_t count, std::size_t rounds) {
  if constexpr (HasTranspose<Kind>::value) {
    LineEditor editor;
    setUp(editor, count);
    measure(editor, std::vector<Key>(count / 2, Key{KeyKind::right, {}}));
    std::vector<Measured> transposed;
    for (std::size_t i = 0; i < rounds; ++i) {
      transposed.push_back(measure(editor, Key{Kind::transpose, {}}));
    }
    print("Ctrl-T", transposed);
    measure(editor, Key{Kind::overwrite, {}});
    std::vector<Measured> overwritten;
    for (std::size_t i = 0; i < rounds; ++i) {
      overwritten.push_back(measure(editor, Key{KeyKind::text, i % 2 == 0 ? "b" : "a"}));
    }
    print("a letter typed over one", overwritten);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
  const std::size_t rounds = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 21;
  if (count < 2 || rounds == 0) {
    std::fprintf(stderr, "usage: middle_of_a_line [CHARACTERS >= 2] [ROUNDS >= 1]\n");
    return 2;
  }
  std::printf("%zu letters, the cursor after %zu, at 80 columns: medians of %zu rounds\n", count,
              count / 2, rounds);
  std::vector<Measured> rights;
  std::vector<Measured> letters;
  std::vector<Measured> backspaces;
  std::vector<Measured> redraws;
  for (std::size_t i = 0; i < rounds; ++i) {
    LineEditor editor;
    setUp(editor, count);
    rights.push_back(measure(editor, std::vector<Key>(count / 2, Key{KeyKind::right, {}})));
    letters.push_back(measure(editor, Key{KeyKind::text, "b"}));
    backspaces.push_back(measure(editor, Key{KeyKind::backspace, {}}));
    redraws.push_back(measure(editor, Key{KeyKind::redraw, {}}));
  }
  print("the Rights to the middle", rights);
  print("a letter", letters);
  print("Backspace", backspaces);
  print("Ctrl-L", redraws);
  measureTheKeysOfLaterEditors(count, rounds);
  return 0;
}
