// libFuzzer target for the register alone: the input is decoded into a sequence of inserts,
// removals, searches, hours updates and reports, each checked against a plain model and the
// tree's order, uniqueness, height and balance invariants; a report, line by line.
//
// Each operation takes one byte: its kind (high four bits, modulo the five kinds) and the
// length of its name (low four bits); then the name's bytes; an hours update takes four more
// bytes for the hours.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "register/testing/checked_register.h"
#include "tests/support/discarding_buffer.h"

namespace {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return size_ == 0; }

  std::uint8_t byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }

  std::string text(std::size_t length) {
    const std::size_t taken = length < size_ ? length : size_;
    std::string result(reinterpret_cast<const char*>(data_), taken);
    data_ += taken;
    size_ -= taken;
    return result;
  }

  std::int32_t hours() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8U | byte();
    std::int32_t hours = 0;
    std::memcpy(&hours, &value, sizeof hours);
    return hours;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static DiscardingBuffer discard;
  std::cout.rdbuf(&discard);

  CheckedRegister employees;
  Input input(data, size);
  while (!input.empty()) {
    const std::uint8_t operation = input.byte();
    const std::string name = input.text(operation & 0x0FU);
    const auto kind =
        static_cast<CheckedRegister::Operation>((operation >> 4U) % CheckedRegister::kOperations);
    const std::int32_t hours = kind == CheckedRegister::Operation::updateHours ? input.hours() : 0;
    const std::string fault = employees.apply(kind, name, hours);
    if (!fault.empty()) {
      std::fprintf(stderr, "%s\n", fault.c_str());
      std::abort();
    }
  }
  return 0;
}
