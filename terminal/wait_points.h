// Points inside a wait where a signal, the loss of the output or the next byte typed finds the
// wait half done: a test build of the program can pause there, so that its tests send the
// signal, close the output or type in that moment and not by luck of timing. The program's own
// definition does nothing.
#pragma once

enum class WaitPoint {
  keyModeOn,      // the key-press mode is on; the prompt is not yet written
  promptWritten,  // the prompt is written, with the caught signals held back, not yet marked
  inputAwaited,   // a read found no input there yet; what waits to be written is not yet flushed
  keyGap,         // the start of a key is read, not its rest: the gap it may take begins
  keyAwaited,     // the editor has seen to what the signals asked, and is to wait for a key
};

void atWaitPoint(WaitPoint point);
