/*
 * Handles what the inline calls leave over: a piece that does not fit, a first write that fell
 * short, and the state after a failure. The stream's own calls join the same path, overflow() and
 * xsputn() through append(), sync() through send(). They all share next_, end_ and error_, which
 * stays set once a write has failed.
 */
#include "output/output_buffer.h"

#include <algorithm>
#include <utility>

OutputBuffer::OutputBuffer(Writer writer) : writer_(writer) { takeUsualRoom(); }

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    // An eof argument carries no character, so success needs some value other than eof.
    return error_ != 0 ? traits_type::eof() : traits_type::not_eof(c);
  }
  const char character = traits_type::to_char_type(c);
  return append(std::string_view(&character, 1)) ? c : traits_type::eof();
}

std::streamsize OutputBuffer::xsputn(const char* text, std::streamsize count) {
  return append(std::string_view(text, static_cast<std::size_t>(count))) ? count : 0;
}

int OutputBuffer::sync() { return send() ? 0 : -1; }

bool OutputBuffer::appendWithRoom(std::string_view text) {
  if (error_ != 0) return false;
  const std::size_t kept = pending();
  // An exact fit grows too, because endLine() takes a full buffer for a failed one: 65536 bytes
  // into an empty usual buffer get 131072.
  if (text.size() >= capacity_ - kept) {
    // Room for the rest of the line besides: a long name is followed by the line's end.
    const std::size_t capacity = std::max(2 * capacity_, kept + text.size() + kUsualCapacity);
    std::unique_ptr<char[]> bytes(new char[capacity]);
    std::memcpy(bytes.get(), bytes_.get(), kept);
    replaceBytes(std::move(bytes), capacity);
    next_ = bytes_.get() + kept;
  }
  // After growth the old bytes are already freed, so `text` must not point into them.
  std::memcpy(next_, text.data(), text.size());
  next_ += text.size();
  return true;
}

bool OutputBuffer::send() {
  if (error_ != 0) return false;
  const std::size_t size = pending();
  // With nothing pending, the 0 matches the size in finishSend(), so neither writer function runs.
  return finishSend(size == 0 ? 0 : writer_.writeSome(writer_.descriptor, bytes_.get(), size));
}

bool OutputBuffer::finishSend(std::ptrdiff_t firstAnswer) {
  const std::size_t size = pending();
  if (firstAnswer != static_cast<std::ptrdiff_t>(size)) {
    error_ = writer_.writeRest(bytes_.get(), size, firstAnswer);
    if (error_ != 0) return refuseFromNowOn();
  }
  if (capacity_ != kUsualCapacity) {
    takeUsualRoom();
  } else {
    next_ = bytes_.get();
  }
  return true;
}

bool OutputBuffer::finishSendOf(std::string_view line, std::ptrdiff_t firstAnswer) {
  error_ = writer_.writeRest(line.data(), line.size(), firstAnswer);
  return error_ == 0 || refuseFromNowOn();
}

void OutputBuffer::takeUsualRoom() {
  // Not value-initialised: a page is touched only once a line reaches it.
  replaceBytes(std::unique_ptr<char[]>(new char[kUsualCapacity]), kUsualCapacity);
}

bool OutputBuffer::refuseFromNowOn() {
  // Null pointers leave append() no room, so even empty text meets the error_ check.
  next_ = nullptr;
  end_ = nullptr;
  return false;
}

void OutputBuffer::replaceBytes(std::unique_ptr<char[]> bytes, std::size_t capacity) {
  bytes_ = std::move(bytes);
  capacity_ = capacity;
  next_ = bytes_.get();
  end_ = next_ + capacity_;
}
