// Fuzzes the Windows reads and writes (terminal/windows_io.h) through fake system calls that
// hand over and take random amounts, and checks each against a model built on iconv:
//  - the console read: random UTF-16, rich in CR, LF, Ctrl-Z and surrogates, read in random
//    sizes, must give iconv's UTF-8 of it (one U+FFFD for each unit that does not convert),
//    with CR LF as LF across reads, up to a Ctrl-Z that begins a read at a line's start;
//  - the file read: random bytes, rich in CR, LF and 0x1A, must come out with CR LF as LF;
//  - the console write: random bytes, UTF-8 and not, must reach the console as iconv's
//    UTF-16 of them (one U+FFFD for each byte that does not convert), each LF as CR LF;
//  - the file write: every byte once, in order.
// Every buffer a read fills has guard bytes after it, which must stay as they were; a write
// cut short by a failure must have written a beginning of what was asked.
#include <fuzzer/FuzzedDataProvider.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "terminal/windows_io.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "windows_io_fuzzer: %s\n", what);
  std::abort();
}

void check(bool holds, const char* what) {
  if (!holds) fail(what);
}

// iconv from one encoding to another, one replacement for each unit of `unitSize` bytes of
// the input that does not convert (or ends it cut short).
std::string converted(const std::string& input, const char* from, const char* to,
                      std::size_t unitSize, const std::string& replacement) {
  iconv_t conversion = iconv_open(to, from);
  // (iconv_t)-1 is iconv_open's documented failure.
  if (conversion == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
    fail("iconv_open failed");
  }
  std::string output;
  std::vector<char> chunk(4096);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char* out = chunk.data();
    std::size_t outLeft = chunk.size();
    const std::size_t result = iconv(conversion, &in, &inLeft, &out, &outLeft);
    output.append(chunk.data(), chunk.size() - outLeft);
    if (result != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    output += replacement;  // EILSEQ or EINVAL: a unit that does not convert
    const std::size_t skipped = std::min(unitSize, inLeft);
    in += skipped;
    inLeft -= skipped;
    iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(conversion);
  return output;
}

std::string withLf(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result += text[i];
  }
  return result;
}

// The fake system. Reads hand over at most what they are asked for, of random sizes, from
// `pending`; writes take random amounts, or fail once `failAfter` calls are used up.
FuzzedDataProvider* provider = nullptr;
std::string pendingBytes;
std::u16string pendingUnits;
std::vector<std::u16string> deliveredUnits;  // what each console read handed over
std::string writtenBytes;
std::u16string writtenUnits;
int writesLeft = 0;

std::size_t handedCount(std::size_t pending, std::size_t asked) {
  return provider->ConsumeIntegralInRange<std::size_t>(0, std::min(pending, asked));
}

int readFile(char* bytes, unsigned size) {
  if (pendingBytes.empty()) return 0;
  std::size_t count = handedCount(pendingBytes.size(), size);
  count = std::max<std::size_t>(count, 1);  // 0 would be the end of input
  std::copy_n(pendingBytes.begin(), count, bytes);
  pendingBytes.erase(0, count);
  return static_cast<int>(count);
}

long readConsole(char16_t* units, unsigned long room, unsigned long /*initial*/,
                 bool /*wakeOnTab*/) {
  if (pendingUnits.empty()) return 0;
  std::size_t count = std::max<std::size_t>(handedCount(pendingUnits.size(), room), 1);
  std::copy_n(pendingUnits.begin(), count, units);
  deliveredUnits.push_back(pendingUnits.substr(0, count));
  pendingUnits.erase(0, count);
  return static_cast<long>(count);
}

long taken(unsigned long asked) {
  if (writesLeft-- == 0) {
    errno = ENOSPC;
    return -1;
  }
  return static_cast<long>(provider->ConsumeIntegralInRange<unsigned long>(1, asked));
}

int writeFile(const char* bytes, unsigned size) {
  const long count = taken(size);
  if (count > 0) writtenBytes.append(bytes, static_cast<std::size_t>(count));
  return static_cast<int>(count);
}

long writeConsole(const char16_t* units, unsigned long count) {
  const long took = taken(count);
  if (took > 0) writtenUnits.append(units, static_cast<std::size_t>(took));
  return took;
}

int readConsoleEvent(ConsoleInputRecord& /*event*/) { return -1; }
int consoleWindow(ConsoleWindow& /*window*/) { return -1; }

const WindowsCalls kFakeCalls{readFile,     writeFile,        readConsole,
                              writeConsole, readConsoleEvent, consoleWindow};

constexpr char kGuard = '\x5A';
constexpr std::size_t kGuardSize = 8;

// Reads the input to its end in reads of random sizes, at least `smallest`: what it handed on.
template <class Input>
std::string readAll(Input& input, std::size_t smallest) {
  std::string all;
  for (;;) {
    const std::size_t size = provider->ConsumeIntegralInRange<std::size_t>(smallest, 64);
    std::vector<char> buffer(size + kGuardSize, kGuard);
    const std::size_t count = input.read(buffer.data(), size, kFakeCalls);
    check(count <= size, "a read handed on more than its size");
    check(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(size), buffer.end(),
                      [](char byte) { return byte == kGuard; }),
          "a read wrote past its buffer");
    if (count == 0) return all;
    all.append(buffer.data(), count);
  }
}

char16_t someUnit() {
  switch (provider->ConsumeIntegralInRange(0, 7)) {
    case 0:
      return u'\r';
    case 1:
      return u'\n';
    case 2:
      return 0x1A;
    case 3:
      return static_cast<char16_t>(provider->ConsumeIntegralInRange(0xD800, 0xDBFF));
    case 4:
      return static_cast<char16_t>(provider->ConsumeIntegralInRange(0xDC00, 0xDFFF));
    case 5:
      return static_cast<char16_t>(provider->ConsumeIntegralInRange(0x20, 0x7F));
    default:
      return provider->ConsumeIntegral<char16_t>();
  }
}

char someByte() {
  switch (provider->ConsumeIntegralInRange(0, 4)) {
    case 0:
      return '\r';
    case 1:
      return '\n';
    case 2:
      return '\x1A';
    default:
      return static_cast<char>(provider->ConsumeIntegral<unsigned char>());
  }
}

std::string littleEndian(const std::u16string& units) {
  std::string bytes;
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFFU);
    bytes += static_cast<char>(unit >> 8U);
  }
  return bytes;
}

std::u16string fromLittleEndian(const std::string& bytes) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1]))
                                       << 8U);
  }
  return units;
}

void consoleRead() {
  std::u16string units;
  const std::size_t length = provider->ConsumeIntegralInRange<std::size_t>(0, 200);
  for (std::size_t i = 0; i < length; ++i) units += someUnit();
  pendingUnits = units;
  deliveredUnits.clear();
  ConsoleInput input;
  const std::string read = readAll(input, 8);
  // The units before a read that began with Ctrl-Z at a line's start.
  std::u16string before;
  bool atLineStart = true;
  for (const std::u16string& delivered : deliveredUnits) {
    if (atLineStart && delivered[0] == 0x1A) break;
    before += delivered;
    atLineStart = delivered.back() == u'\n';
  }
  const std::string expected =
      withLf(converted(littleEndian(before), "UTF-16LE", "UTF-8", 2, "\xEF\xBF\xBD"));
  check(read == expected, "the console read is not iconv's UTF-8 with CR LF as LF");
}

void fileRead() {
  const std::size_t length = provider->ConsumeIntegralInRange<std::size_t>(0, 300);
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) bytes += someByte();
  pendingBytes = bytes;
  FileInput input;
  check(readAll(input, 2) == withLf(bytes), "the file read is not its bytes with CR LF as LF");
}

// A write that succeeded wrote `expected`, as `wrong` says it must; one that failed reports
// its call's error, having written a beginning of `expected`.
template <class Text>
void checkWritten(int error, const Text& written, const Text& expected, const char* wrong) {
  if (error == 0) {
    check(written == expected, wrong);
    return;
  }
  check(error == ENOSPC, "a write reported another error than its call's");
  check(expected.compare(0, written.size(), written) == 0,
        "a write cut short did not write a beginning of what it was given");
}

void consoleWrite() {
  writesLeft = provider->ConsumeIntegralInRange(-1, 40);
  const std::string text = provider->ConsumeRandomLengthString(400);
  writtenUnits.clear();
  const int error = writeToConsole(text.data(), text.size(), kFakeCalls);
  std::u16string expected;
  for (const char16_t unit :
       fromLittleEndian(converted(text, "UTF-8", "UTF-16LE", 1, std::string("\xFD\xFF", 2)))) {
    if (unit == u'\n') expected += u'\r';
    expected += unit;
  }
  checkWritten(error, writtenUnits, expected, "the console write is not iconv's UTF-16 with CR LF");
}

void fileWrite() {
  writesLeft = provider->ConsumeIntegralInRange(-1, 40);
  const std::string bytes = provider->ConsumeRandomLengthString(400);
  writtenBytes.clear();
  const int error = writeToFile(bytes.data(), bytes.size(), kFakeCalls);
  checkWritten(error, writtenBytes, bytes, "the file write is not every byte once, in order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider fuzzed(data, size);
  provider = &fuzzed;
  switch (fuzzed.ConsumeIntegralInRange(0, 3)) {
    case 0:
      consoleRead();
      break;
    case 1:
      fileRead();
      break;
    case 2:
      consoleWrite();
      break;
    default:
      fileWrite();
      break;
  }
  return 0;
}
