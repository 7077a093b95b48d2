#include "console/output_buffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

OutputBuffer::OutputBuffer(Writer writer) : writer_(writer), bytes_(std::size_t{1} << 16) {
  setPending(0);
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
  if (failed_) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (pptr() == epptr()) makeRoom(1);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize OutputBuffer::xsputn(const char* text, std::streamsize count) {
  if (failed_) return 0;
  const auto size = static_cast<std::size_t>(count);
  if (static_cast<std::size_t>(epptr() - pptr()) < size) makeRoom(size);
  std::memcpy(pptr(), text, size);
  if (size <= INT_MAX) {
    pbump(static_cast<int>(size));
  } else {
    setPending(static_cast<std::size_t>(pptr() - pbase()) + size);
  }
  return count;
}

int OutputBuffer::sync() {
  const auto pending = static_cast<std::size_t>(pptr() - pbase());
  if (pending > 0) failed_ = !writer_(pbase(), pending);  // nothing is pending once failed
  setPending(0);
  if (failed_) setp(nullptr, nullptr);  // so that even a lone character finds no room
  return failed_ ? -1 : 0;
}

void OutputBuffer::makeRoom(std::size_t count) {
  const auto pending = static_cast<std::size_t>(pptr() - pbase());
  bytes_.resize(std::max(2 * bytes_.size(), pending + count));
  setPending(pending);
}

void OutputBuffer::setPending(std::size_t pending) {
  setp(bytes_.data(), bytes_.data() + bytes_.size());
  for (; pending > INT_MAX; pending -= INT_MAX) pbump(INT_MAX);
  pbump(static_cast<int>(pending));
}
