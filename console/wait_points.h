// Points inside a wait where a signal finds the wait half done: a test build of the program
// can pause there, so that its tests send the signal into that moment and not by luck of
// timing. The program's own definition does nothing.
#pragma once

enum class WaitPoint {
  keyModeOn,      // the key-press mode is on; the prompt is not yet written
  promptWritten,  // the prompt is written, with the caught signals held back, not yet marked
};

void atWaitPoint(WaitPoint point);
