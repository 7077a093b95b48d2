// The buffer behind std::cout: what is written collects in memory, however much, and leaves
// through its writer, in one write unless the system takes less, when the stream is flushed.
// So a line leaves whole, and together with the prompt written before it, which waits
// unflushed (output/output.h).
//
// The output layer writes through append(), endLine() and sendLine(), which do what the
// stream's own calls do without a virtual call. A line longer than the usual room is given
// room of its own, which the flush after it gives back. Once a write has failed, the buffer
// takes nothing more and every later flush fails too: nothing more reaches the output, and
// error() says why.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <streambuf>
#include <string_view>

class OutputBuffer : public std::streambuf {
 public:
  // How a flush leaves. `writeSome` takes what it can of the bytes for `descriptor`, as the
  // system's write does (and may be that call itself): the count it took, or -1 with errno
  // set; the usual write takes them all. When it took less, `writeRest` writes the rest, from
  // the answer of that first write: 0, or the error number of the write that failed.
  struct Writer {
    std::ptrdiff_t (*writeSome)(int descriptor, const void* bytes, std::size_t size);
    int descriptor;
    int (*writeRest)(const char* bytes, std::size_t size, std::ptrdiff_t firstAnswer);
  };

  // The room a buffer has, and comes back to after a longer line.
  static constexpr std::size_t kUsualCapacity = std::size_t{1} << 16;

  // Sends what is flushed through `writer`, standard output's in the program.
  explicit OutputBuffer(Writer writer);

  // Appends `text`: false, taking nothing, once a write has failed.
  bool append(std::string_view text) {
    if (text.size() >= static_cast<std::size_t>(end_ - next_)) return appendWithRoom(text);
    std::memcpy(next_, text.data(), text.size());
    next_ += text.size();
    return true;
  }

  // Appends a line's end and sends everything pending: false when that, or an earlier write,
  // failed.
  [[gnu::always_inline]] bool endLine() {
    char* const lineEnd = next_;
    // Every piece taken leaves room for one byte more: there is none only once a write failed.
    if (lineEnd == end_) return false;
    *lineEnd = '\n';
    // The usual write takes the whole line, and then the room is as it was.
    char* const bytes = bytes_.get();
    const auto size = static_cast<std::size_t>(lineEnd + 1 - bytes);
    next_ = lineEnd + 1;
    const std::ptrdiff_t written = writer_.writeSome(writer_.descriptor, bytes, size);
    if (written != static_cast<std::ptrdiff_t>(size) || capacity_ != kUsualCapacity) {
      return finishSend(written);
    }
    next_ = bytes;
    return true;
  }

  // Sends `line`, which ends with its line end, as append() and endLine() would send the line
  // without its end: after whatever is pending, in one write, and false when that, or an
  // earlier write, failed. When nothing is pending, the line is written from where it is.
  [[gnu::always_inline]] bool sendLine(std::string_view line) {
    // After a failed write next_ is null, and append() refuses the line.
    if (next_ != bytes_.get()) return append(line) && send();
    const std::ptrdiff_t written = writer_.writeSome(writer_.descriptor, line.data(), line.size());
    return written == static_cast<std::ptrdiff_t>(line.size()) || finishSendOf(line, written);
  }

  // What is pending: written and not yet sent.
  std::string_view pendingText() const { return {bytes_.get(), next_ == nullptr ? 0 : pending()}; }

  // The error number of the write that failed; 0 while none has.
  int error() const { return error_; }

  // The bytes the buffer has room for now, pending ones included.
  std::size_t capacity() const { return capacity_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // append() where there is no room, or none since a write failed.
  bool appendWithRoom(std::string_view text);
  // Sends what is pending, and gives back the room of a long line: false when the write, or
  // an earlier one, failed.
  bool send();
  // What is left of a send after its first write, from that write's answer: the rest of what
  // is pending written, and the room of a long line given back.
  bool finishSend(std::ptrdiff_t firstAnswer);
  // The same for a line sent from where it is, with nothing pending.
  bool finishSendOf(std::string_view line, std::ptrdiff_t firstAnswer);
  // After a failed write: no room for even a lone character, and false.
  bool refuseFromNowOn();
  // The usual room in place of the buffer, a long line's or none yet, with no byte pending.
  void takeUsualRoom();
  // Puts `bytes` of `capacity` in place of the buffer, with no byte pending.
  void replaceBytes(std::unique_ptr<char[]> bytes, std::size_t capacity);
  std::size_t pending() const { return static_cast<std::size_t>(next_ - bytes_.get()); }

  // The pending bytes run from bytes_ to next_, the room from next_ to end_. They are the
  // buffer's own pointers, not the stream buffer's put area, which stays empty: the stream's
  // own calls come through overflow() and xsputn(), and a piece is taken by moving a pointer
  // of its own, without the put area's three pointers or its count in an int.
  Writer writer_;
  std::unique_ptr<char[]> bytes_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t capacity_ = 0;
  int error_ = 0;
};
