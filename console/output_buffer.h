// The buffer behind std::cout: what is written collects in memory, however much, and leaves in
// one write of the terminal layer when the stream is flushed. So a line leaves whole, and
// together with the prompt written before it, which waits unflushed (register/output.h).
//
// Once a write has failed, the buffer takes nothing more and every later flush fails too: the
// stream stays failed, nothing more reaches the output, and the program can say so.
#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

#include "console/terminal.h"

class OutputBuffer : public std::streambuf {
 public:
  // Writes all of the bytes, or returns false.
  using Writer = bool (*)(const char* bytes, std::size_t size);

  // Sends what is flushed to standard output, or through `writer` (tests do).
  explicit OutputBuffer(Writer writer = writeStandardOutput);

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // Makes room for `count` more bytes after those pending, which there is not.
  void makeRoom(std::size_t count);
  // The put area over the whole buffer, with the first `pending` bytes written.
  void setPending(std::size_t pending);

  Writer writer_;
  std::vector<char> bytes_;
  bool failed_ = false;
};
