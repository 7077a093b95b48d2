// The two console operations of the menus: clearing the screen and waiting for a key press.
//
// Both act only on a terminal: clearing when standard output is one, waiting when standard
// input is one. On pipes and files they write and read nothing, so that a session driven
// through pipes reads only the operator's answers and writes the dialogue alone.
//
// While the wait has the terminal in its key-press mode (no line buffering, no echo), a signal
// that ends or stops the program first gives the terminal its own mode back; after a stop the
// wait takes up its mode again. A signal ignored when the wait begins stays ignored, and every
// signal's action is after the wait what it was before.
//
// One file a platform implements this header (terminal_posix.cpp, terminal_windows.cpp).
#pragma once

#include <cstddef>

#include "output/output_buffer.h"

// Writes ESC[H ESC[2J ESC[3J: cursor home, clear the screen and its scroll-back.
void clearScreen();

// Whether standard output is a terminal (or console), where the screen is cleared and names
// are shown in their visible form.
bool outputIsTerminal();

// Reads at most `size` bytes of what standard input has; 0 at end of input or on an error.
// When nothing is there yet, flushes std::cout first, so that what the operator is asked shows
// before the wait. Once std::cout has failed, reads nothing and returns 0: a session whose
// output is lost ends at once.
std::size_t readStandardInput(char* buffer, std::size_t size);

// Writes all `size` bytes to standard output, going on where a write was cut short and waiting
// while the output is not ready: 0, or the error number of the write the system refused.
int writeStandardOutput(const char* bytes, std::size_t size);

// writeStandardOutput() in two, as the program's output buffer takes it: the first write, which
// takes what it can, as the system's write answers (on POSIX systems it is that call); then,
// when that was not all, the rest, from that answer.
OutputBuffer::Writer standardOutputWriter();

// Prompts "Press any key to continue . . .", takes one key press (the several bytes of a key
// such as an arrow or a UTF-8 character count as one, and whatever follows stays unread for
// the next read), and ends the prompt's line. Returns at end of input too, and without waiting
// when the prompt could not be written.
void waitForKeyPress();
