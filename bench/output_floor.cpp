// The fastest any correct Carrowick can write its output: every line must be written and
// flushed on its own, so this writes the expected output of a session, read from the file
// given, with one write per line and nothing else.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: output_floor EXPECTED_OUTPUT\n", stderr);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (write(STDOUT_FILENO, text.data() + start, end - start) < 0) return 1;
    start = end;
  }
  return 0;
}
