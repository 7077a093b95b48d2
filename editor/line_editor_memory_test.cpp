// What the line editor keeps of a long line once it is entered: the history's copy and the
// text killed last, nothing more. Every allocation of this test program is counted
// (editor/testing/counted_allocations.h), so the test sees what the editor holds through its
// public face alone.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/keys.h"
#include "editor/line_editor.h"
#include "editor/testing/counted_allocations.h"

namespace {

void apply(LineEditor& editor, KeyKind kind, std::string_view bytes = {}) {
  editor.apply(Key{kind, bytes});
}

// A mebibyte typed as a paste is, drawn a read at a time; some of it deleted, the rest killed
// and yanked back, undone and yanked again, then entered: the editor then holds the history's
// copy and the killed text.
TEST(LineEditorMemory, AfterEnterIsTheHistorysCopyAndTheLastKill) {
  constexpr std::size_t kTyped = std::size_t{1} << 20;
  constexpr std::size_t kBackspaces = 10000;
  constexpr std::size_t kLine = kTyped - kBackspaces;
  LineEditor editor;
  std::string drawn;
  editor.begin("first name: ", 80);
  const std::size_t before = liveAllocatedBytes();
  for (std::size_t i = 0; i < kTyped; ++i) {
    apply(editor, KeyKind::text, i % 3 == 0 ? "a" : "b");
    if (i % 4096 == 0) {
      editor.draw(drawn);
      drawn.clear();
    }
  }
  // Changes of their own for undo, many of them.
  for (std::size_t i = 0; i < kBackspaces; ++i) apply(editor, KeyKind::backspace);
  apply(editor, KeyKind::home);
  apply(editor, KeyKind::killToEnd);
  apply(editor, KeyKind::yank);
  apply(editor, KeyKind::undo);
  apply(editor, KeyKind::yank);
  editor.draw(drawn);
  ASSERT_EQ(editor.apply(Key{KeyKind::enter, "\r"}), LineEditor::Outcome::entered);
  editor.draw(drawn);
  std::string().swap(drawn);
  EXPECT_EQ(editor.takeLine().size(), kLine);
  EXPECT_LE(liveAllocatedBytes() - before, 2 * kLine + 4096);
}

// A line left unentered, as at a prompt the program leaves, is given back by the next line's
// begin: only the text killed last stays.
TEST(LineEditorMemory, ALineBegunAgainKeepsOnlyTheLastKill) {
  constexpr std::size_t kLine = std::size_t{1} << 20;
  LineEditor editor;
  editor.begin("first name: ", 80);
  const std::size_t before = liveAllocatedBytes();
  std::string drawn;
  for (std::size_t i = 0; i < kLine; ++i) apply(editor, KeyKind::text, "a");
  apply(editor, KeyKind::home);
  apply(editor, KeyKind::killToEnd);
  apply(editor, KeyKind::yank);
  editor.draw(drawn);
  std::string().swap(drawn);
  editor.begin("first name: ", 80);
  EXPECT_LE(liveAllocatedBytes() - before, kLine + 4096);
}

}  // namespace
