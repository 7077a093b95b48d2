// The buffer behind std::cin: standard input read in large blocks through the terminal layer,
// which flushes std::cout before a read that would wait for the operator. So a prompt, written
// without a line end and not flushed, always shows before the program waits for its answer,
// and goes out together with the next line when the answer was typed ahead.
#pragma once

#include <array>
#include <streambuf>

class InputBuffer : public std::streambuf {
 protected:
  int_type underflow() override;

 private:
  std::array<char, 65536> block_{};
};
