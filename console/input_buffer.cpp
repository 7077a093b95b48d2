/*
 * Refills the get area a block at a time; each refill overwrites the characters handed out before.
 */
#include "console/input_buffer.h"

#include "terminal/terminal.h"

InputBuffer::int_type InputBuffer::underflow() {
  const std::size_t count = readStandardInput(block_.data(), block_.size());
  if (count == 0) return traits_type::eof();
  setg(block_.data(), block_.data(), block_.data() + count);
  return traits_type::to_int_type(block_[0]);
}
