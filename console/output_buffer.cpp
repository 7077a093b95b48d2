#include "console/output_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

OutputBuffer::OutputBuffer(Writer writer) : writer_(writer) {
  // Not value-initialised: a page is touched only once a line reaches it.
  replaceBytes(std::unique_ptr<char[]>(new char[kUsualCapacity]), kUsualCapacity);
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
  if (error_ != 0) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (pptr() == epptr()) makeRoom(1);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize OutputBuffer::xsputn(const char* text, std::streamsize count) {
  if (error_ != 0) return 0;
  const auto size = static_cast<std::size_t>(count);
  if (static_cast<std::size_t>(epptr() - pptr()) < size) makeRoom(size);
  std::memcpy(pptr(), text, size);
  setp(pptr() + size, epptr());
  return count;
}

int OutputBuffer::sync() {
  if (error_ != 0) return -1;
  if (pending() > 0) error_ = writer_(bytes_.get(), pending());
  if (error_ != 0) {
    setp(nullptr, nullptr);  // so that even a lone character finds no room
    return -1;
  }
  if (capacity_ > kUsualCapacity) {
    replaceBytes(std::unique_ptr<char[]>(new char[kUsualCapacity]), kUsualCapacity);
  } else {
    setp(bytes_.get(), bytes_.get() + capacity_);
  }
  return 0;
}

void OutputBuffer::makeRoom(std::size_t count) {
  const std::size_t kept = pending();
  // Room for the rest of the line besides: a long name is followed by the line's end.
  const std::size_t capacity = std::max(2 * capacity_, kept + count + kUsualCapacity);
  std::unique_ptr<char[]> bytes(new char[capacity]);
  std::memcpy(bytes.get(), bytes_.get(), kept);
  replaceBytes(std::move(bytes), capacity);
  setp(bytes_.get() + kept, epptr());
}

void OutputBuffer::replaceBytes(std::unique_ptr<char[]> bytes, std::size_t capacity) {
  bytes_ = std::move(bytes);
  capacity_ = capacity;
  setp(bytes_.get(), bytes_.get() + capacity_);
}
