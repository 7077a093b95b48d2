// The fastest any correct Carrowick can write its output: every line must be written and
// flushed on its own, so this writes the expected output of a session, mapped from the file
// given, with one write per line and nothing else.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

bool writeAll(const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, size);
    if (written < 0) return false;
    text += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: output_floor EXPECTED_OUTPUT\n", stderr);
    return 2;
  }
  const int file = open(argv[1], O_RDONLY);
  struct stat status {};
  if (file < 0 || fstat(file, &status) != 0) return 1;
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size == 0) return 0;
  void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
  if (mapped == MAP_FAILED) return 1;
  const auto* const text = static_cast<const char*>(mapped);
  const char* const end = text + size;
  for (const char* line = text; line < end;) {
    const auto* lineEnd =
        static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
    const char* next = lineEnd == nullptr ? end : lineEnd + 1;
    if (!writeAll(line, static_cast<std::size_t>(next - line))) return 1;
    line = next;
  }
  return 0;
}
