// Test support: a stream buffer that takes everything written to it and keeps nothing, so
// that output is formatted as usual but costs no device.
#pragma once

#include <streambuf>

class DiscardingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
};
