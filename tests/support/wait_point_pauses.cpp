// The wait points of the program that the tests pause: where the environment's
// CARROWICK_PAUSE_AT names the point ("keyModeOn", "promptWritten" or "inputAwaited"), the
// program writes "[paused at NAME]" to standard error on reaching it, then waits for one byte
// of standard input before it goes on. A signal the test sends, or an output it closes,
// meanwhile finds the wait at that point.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "terminal/wait_points.h"

void atWaitPoint(WaitPoint point) {
  static const char* const chosen =
      std::getenv("CARROWICK_PAUSE_AT");  // NOLINT(concurrency-mt-unsafe)
  const std::string name = point == WaitPoint::keyModeOn       ? "keyModeOn"
                           : point == WaitPoint::promptWritten ? "promptWritten"
                                                               : "inputAwaited";
  if (chosen == nullptr || name != chosen) return;
  const std::string marker = "[paused at " + name + "]";
  if (write(STDERR_FILENO, marker.data(), marker.size()) < 0) return;
  char byte = 0;
  if (read(STDIN_FILENO, &byte, 1) < 0) return;  // a caught signal restarts the read
}
