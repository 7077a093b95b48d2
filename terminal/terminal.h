// The terminal layer: the program's one door to the terminal and to its standard streams,
// behind which the system calls stay. It reads standard input, writes standard output, clears
// the screen and waits for a key press.
//
// They act only on a terminal: clearing when standard output is one, waiting when standard
// input is one. On pipes and files they write and read nothing, so that a session driven
// through pipes reads only the operator's answers and writes the dialogue alone, and a read
// delivers every byte as it came.
//
// When standard input and standard output are both terminals, each prompt's line is read by
// the line editor (editor/line_editor.h), and the terminal is in the editor's mode (no line
// buffering, no echo: what is typed shows once, where it is read) from the start of the run to
// its end. The signals that end or stop the program are caught meanwhile, so that the terminal
// gets its own mode back before the signal takes effect; after a stop the mode is taken up
// again, and the prompt and the line being typed are drawn anew. When only standard input is a
// terminal, a wait has the terminal in its key-press mode, with the same care, for the wait
// alone. A signal ignored when the mode is taken up stays ignored, and every signal's action is
// after the mode what it was before.
//
// One file a platform implements this header (terminal_posix.cpp, terminal_windows.cpp).
#pragma once

#include <cstddef>

#include "editor/completion.h"
#include "output/output_buffer.h"

// Takes up the terminal's mode for the run, where the line editor reads the prompts.
void beginTerminalSession();

// Gives the terminal (or console) back the mode it had when the run began: on every way out.
// Once is enough; a second call does nothing.
void endTerminalSession();

// Writes ESC[H ESC[2J ESC[3J: cursor home, clear the screen and its scroll-back.
void clearScreen();

// Whether standard output is a terminal (or console), where the screen is cleared and names
// are shown in their visible form.
bool outputIsTerminal();

// Reads at most `size` bytes of what standard input has; 0 at end of input or on an error.
// When nothing is there yet, flushes std::cout first, so that what the operator is asked shows
// before the wait. Once std::cout has failed, reads nothing and returns 0: a session whose
// output is lost ends at once. With the line editor, the bytes are those of the line entered
// at the prompt that waits unflushed (output/output.h's pendingOutput()), and its line end.
std::size_t readStandardInput(char* buffer, std::size_t size);

// Writes all `size` bytes to standard output, going on where a write was cut short and waiting
// while the output is not ready: 0, or the error number of the write the system refused.
int writeStandardOutput(const char* bytes, std::size_t size);

// writeStandardOutput() in two, as the program's output buffer takes it: the first write, which
// takes what it can, as the system's write answers (on POSIX systems it is that call); then,
// when that was not all, the rest, from that answer.
OutputBuffer::Writer standardOutputWriter();

// What Tab completes at the prompts that follow, until it is set again; empty, nothing. Only
// the line editor completes: through pipes and files a tab is a byte like any other.
void setCompletion(CompletionCandidates candidates);

// Whether Tab completes at all: whether the line editor, or the Windows console's own line
// input, reads what is typed.
bool tabCompletes();

// Prompts "Press any key to continue . . .", takes one key press (the several bytes of a key
// such as an arrow or a UTF-8 character count as one, and whatever follows stays unread for
// the next read), and ends the prompt's line. Returns at end of input too, and without waiting
// when the prompt could not be written. Once the input has ended (the terminal's, or the
// operator's Ctrl-D on an empty line, or Ctrl-Z on the Windows console), writes and waits for
// nothing, as on a pipe.
void waitForKeyPress();
