// The wait points of the program that the tests pause: where the environment's
// CARROWICK_PAUSE_AT names the point ("keyModeOn", "promptWritten", "inputAwaited", "keyGap" or
// "keyAwaited"), the program writes "[paused at NAME]" to standard error on reaching it, then waits
// for a byte of standard input before it goes on. At the key's gap the byte is left for the key,
// whose rest it is; elsewhere the pause takes it. A signal the test sends, or an output it
// closes, meanwhile finds the wait at that point.
#include <sys/select.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "terminal/wait_points.h"

namespace {

const char* nameOf(WaitPoint point) {
  switch (point) {
    case WaitPoint::keyModeOn:
      return "keyModeOn";
    case WaitPoint::promptWritten:
      return "promptWritten";
    case WaitPoint::inputAwaited:
      return "inputAwaited";
    case WaitPoint::keyGap:
      return "keyGap";
    case WaitPoint::keyAwaited:
      return "keyAwaited";
  }
  return "";
}

// Waits until standard input has a byte, or has ended, leaving it there.
void awaitAByte() {
  fd_set descriptors;
  FD_ZERO(&descriptors);
  FD_SET(STDIN_FILENO, &descriptors);
  while (select(STDIN_FILENO + 1, &descriptors, nullptr, nullptr, nullptr) < 0) {
    FD_SET(STDIN_FILENO, &descriptors);  // a caught signal came first
  }
}

}  // namespace

void atWaitPoint(WaitPoint point) {
  static const char* const chosen =
      std::getenv("CARROWICK_PAUSE_AT");  // NOLINT(concurrency-mt-unsafe)
  const std::string name = nameOf(point);
  if (chosen == nullptr || name != chosen) return;
  const std::string marker = "[paused at " + name + "]";
  if (write(STDERR_FILENO, marker.data(), marker.size()) < 0) return;
  if (point == WaitPoint::keyGap) {
    awaitAByte();
    return;
  }
  char byte = 0;
  if (read(STDIN_FILENO, &byte, 1) < 0) return;  // a caught signal restarts the read
}
