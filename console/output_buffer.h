// The buffer behind std::cout: what is written collects in memory, however much, and leaves in
// one write of the terminal layer when the stream is flushed. So a line leaves whole, and
// together with the prompt written before it, which waits unflushed (register/output.h).
//
// A line longer than the usual room is given room of its own, which the flush after it gives
// back. Once a write has failed, the buffer takes nothing more and every later flush fails too:
// the stream stays failed, nothing more reaches the output, and error() says why.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>

#include "console/terminal.h"

class OutputBuffer : public std::streambuf {
 public:
  // Writes all of the bytes: 0, or the error number of the write that failed.
  using Writer = int (*)(const char* bytes, std::size_t size);

  // The room a buffer has, and comes back to after a longer line.
  static constexpr std::size_t kUsualCapacity = std::size_t{1} << 16;

  // Sends what is flushed to standard output, or through `writer` (tests do).
  explicit OutputBuffer(Writer writer = writeStandardOutput);

  // The error number of the write that failed; 0 while none has.
  int error() const { return error_; }

  // The bytes the buffer has room for now, pending ones included.
  std::size_t capacity() const { return capacity_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // Gives room for `count` more bytes after those pending, which there is not.
  void makeRoom(std::size_t count);
  // Puts `bytes` of `capacity` in place of the buffer, with no byte pending.
  void replaceBytes(std::unique_ptr<char[]> bytes, std::size_t capacity);
  std::size_t pending() const { return static_cast<std::size_t>(pptr() - bytes_.get()); }

  // The put area begins where the last piece ended, not at the buffer's start, so that a
  // piece of any length is taken by moving its start and not by counting it in an int.
  Writer writer_;
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0;
  int error_ = 0;
};
