// The terminal layer on POSIX terminals.
//
// Escape sequences written: those of terminal/terminal_texts.h, and the line editor's
// (editor/line_editor.h).
//
// While the terminal is in a mode of ours (the editor's, for the run, or the key-press mode of
// a wait), the signals that end or stop the program are caught, so that the terminal gets its
// own mode back before the signal takes effect. A signal that was ignored when the mode was
// taken up is left ignored: no handler is put in its place. When a caught signal arrives, its
// action from before is put back and the signal raised again, so it does what it would have
// done without us; if the program goes on (after a stop, say), the mode and the handler are
// taken up again. A stop ends the line of the prompt shown first, so that the shell writes on
// a line of its own, and the prompt is written anew when the program is continued, below what
// the shell wrote meanwhile. While the editor waits for a key, a stop and a change of the
// terminal's size (SIGWINCH) are the editor's own to handle: the handler only marks them, and
// the caught signals are held back but while the editor waits, so that none is missed.
//
// Every wait for input is select(), which takes terminals on every POSIX system.
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "editor/keys.h"
#include "editor/line_editor.h"
#include "output/output.h"
#include "terminal/descriptor_io.h"
#include "terminal/terminal.h"
#include "terminal/terminal_texts.h"
#include "terminal/wait_points.h"

namespace {

// A line this long is given back to the system once it has been handed out.
constexpr std::size_t kLongLine = std::size_t{1} << 20;

// glibc's malloc keeps what is freed at the heap's top, and after a large block is freed takes
// blocks as large from the heap, not from mappings of their own: a pasted line's memory, and
// the editor's for it, would stay the program's for the rest of the run.
void giveBackFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

std::size_t freeHeapBytes() {
#ifdef __GLIBC__
  return mallinfo2().fordblks;
#else
  return 0;
#endif
}

const bool stdoutIsTerminal = isatty(STDOUT_FILENO) == 1;
const bool stdinIsTerminal = isatty(STDIN_FILENO) == 1;
const bool lineEditorReads = stdinIsTerminal && stdoutIsTerminal;

constexpr std::array<int, 6> kCaughtSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH};

// The state of our mode, in one place: the terminal's own mode and ours, whether ours is on,
// whether a wait's prompt shows, whether the editor waits for a key and what it has been
// told, and each caught signal's action from before. The signal handler reads it, so, but for
// the flags, it is only written while no handler is installed.
struct ModeState {
  termios ownMode{};
  termios changedMode{};
  volatile std::sig_atomic_t active = 0;
  volatile std::sig_atomic_t promptShown = 0;
  volatile std::sig_atomic_t editorWaits = 0;
  volatile std::sig_atomic_t stopAsked = 0;
  volatile std::sig_atomic_t resized = 0;
  std::array<struct sigaction, kCaughtSignals.size()> savedActions{};
  std::array<bool, kCaughtSignals.size()> caught{};
};
ModeState modeState;

void onSignal(int signalNumber);

// The output buffer's first write: the system's write itself, called straight from the buffer,
// where the count it answers is of the buffer's type (as with glibc everywhere); a call that
// converts the count elsewhere.
template <bool kSameCount = std::is_same_v<ssize_t, std::ptrdiff_t>>
struct FirstWrite {
  static constexpr auto call = ::write;
};
template <>
struct FirstWrite<false> {
  static std::ptrdiff_t call(int descriptor, const void* bytes, std::size_t size) {
    return ::write(descriptor, bytes, size);
  }
};

int writeRestOfStandardOutput(const char* bytes, std::size_t size, std::ptrdiff_t firstAnswer) {
  return writeRest(STDOUT_FILENO, bytes, size, firstAnswer, kSystemCalls);
}

// Writes to the terminal from the signal handler, which cannot use the stream.
void writeToTerminal(std::string_view text) {
  if (stdoutIsTerminal) writeStandardOutput(text.data(), text.size());
}

std::size_t indexOf(int signalNumber) {
  std::size_t index = 0;
  while (kCaughtSignals[index] != signalNumber) ++index;
  return index;
}

void catchSignal(std::size_t index) {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(kCaughtSignals[index], &action, nullptr);
}

sigset_t caughtSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signalNumber : kCaughtSignals) sigaddset(&signals, signalNumber);
  return signals;
}

// Raises `signalNumber` under its action from before our mode, with the terminal in its own
// mode meanwhile; takes up our handler and mode again when the program goes on.
void raiseUnderOwnAction(int signalNumber) {
  const std::size_t index = indexOf(signalNumber);
  if (modeState.active != 0) tcsetattr(STDIN_FILENO, TCSANOW, &modeState.ownMode);
  sigaction(signalNumber, &modeState.savedActions[index], nullptr);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, signalNumber);
  raise(signalNumber);
  sigset_t previous;
  sigprocmask(SIG_UNBLOCK, &signals, &previous);
  // Still running: the signal stopped the program, which has been continued, or its action
  // from before let it go on.
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  catchSignal(index);
  if (modeState.active != 0) tcsetattr(STDIN_FILENO, TCSANOW, &modeState.changedMode);
}

void onSignal(int signalNumber) {
  const int savedErrno = errno;
  if (signalNumber == SIGWINCH) {
    modeState.resized = 1;
  } else if (signalNumber == SIGTSTP && modeState.editorWaits != 0) {
    modeState.stopAsked = 1;
  } else {
    const bool redrawPrompt = signalNumber == SIGTSTP && modeState.promptShown != 0;
    if (redrawPrompt) writeToTerminal("\n");
    raiseUnderOwnAction(signalNumber);
    if (redrawPrompt) writeToTerminal(kWaitPrompt);
  }
  errno = savedErrno;
}

// Takes up the mode: no line buffering and no echo, with the terminal's signal keys kept; the
// caught signals' handlers are installed first.
void enterChangedMode() {
  if (modeState.active != 0 || tcgetattr(STDIN_FILENO, &modeState.ownMode) != 0) return;
  modeState.changedMode = modeState.ownMode;
  // IEXTEN off, so that the terminal keeps no key of the editor's for itself (Ctrl-V, and
  // Ctrl-O, which would discard output on some systems).
  modeState.changedMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  modeState.changedMode.c_cc[VMIN] = 1;
  modeState.changedMode.c_cc[VTIME] = 0;
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    sigaction(kCaughtSignals[i], nullptr, &modeState.savedActions[i]);
    modeState.caught[i] = modeState.savedActions[i].sa_handler != SIG_IGN;
  }
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    if (modeState.caught[i]) catchSignal(i);
  }
  modeState.active = 1;
  tcsetattr(STDIN_FILENO, TCSANOW, &modeState.changedMode);
}

void leaveChangedMode() {
  if (modeState.active == 0) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &modeState.ownMode);
  modeState.active = 0;
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    if (modeState.caught[i]) sigaction(kCaughtSignals[i], &modeState.savedActions[i], nullptr);
  }
}

// Whether input is there within `milliseconds` (-1: however long it takes), waiting with
// `mask` as the signal mask: 1 when it is, 0 when the time passed, -1 when a caught signal
// came first.
int awaitInput(int milliseconds, const sigset_t* mask) {
  fd_set descriptors;
  FD_ZERO(&descriptors);
  FD_SET(STDIN_FILENO, &descriptors);
  timespec limit{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  const int ready = pselect(STDIN_FILENO + 1, &descriptors, nullptr, nullptr,
                            milliseconds < 0 ? nullptr : &limit, mask);
  return ready < 0 ? -1 : ready;
}

// How long the bytes of one key may take to follow each other: a key sends them together, but
// an escape sequence may still arrive in pieces.
constexpr int kKeyGapMilliseconds = 30;

// The bytes read from the terminal and not yet taken: what follows a key or a line stays here
// for the next read. A key taken keeps its bytes where they are until more is read, so that
// the key can still be looked at.
class TypedAhead {
 public:
  std::string_view bytes() const { return std::string_view(bytes_).substr(taken_); }
  void take(std::size_t count) { taken_ += count; }
  // Reads what the terminal has, waiting until it has something: false at the end of input or
  // on an error.
  bool readMore() {
    bytes_.erase(0, taken_);
    taken_ = 0;
    std::array<char, 65536> block;
    const ssize_t count = readSome(STDIN_FILENO, block.data(), block.size());
    if (count <= 0) return false;
    bytes_.append(block.data(), static_cast<std::size_t>(count));
    return true;
  }

 private:
  std::string bytes_;
  std::size_t taken_ = 0;
};
TypedAhead typedAhead;

// Whether the operator has ended the input (Ctrl-D on an empty line) or the terminal's input
// has ended: from then on no wait waits, as at the end of a pipe's input.
bool inputEnded = false;

enum class Taken { key, interrupted, ended };

// Takes one key from what was typed, reading more while it may be only the start of one: a
// key whose rest does not come within the gap, or whose input ends, is over. `interrupted`,
// taking nothing, when a caught signal came first; `ended` when the input ended before any
// byte came.
Taken takeKey(const EditingCharacters& editing, Key& key, const sigset_t* mask) {
  if (typedAhead.bytes().empty()) {
    if (mask != nullptr) atWaitPoint(WaitPoint::keyAwaited);
    const int ready = awaitInput(-1, mask);
    if (ready < 0) return Taken::interrupted;
    if (!typedAhead.readMore()) return Taken::ended;
  }
  std::size_t length = decodeKey(typedAhead.bytes(), false, editing, key);
  while (length == 0) {
    atWaitPoint(WaitPoint::keyGap);
    const int ready = awaitInput(kKeyGapMilliseconds, mask);
    if (ready < 0) return Taken::interrupted;
    if (ready == 0 || !typedAhead.readMore()) {
      length = decodeKey(typedAhead.bytes(), true, editing, key);
    } else {
      length = decodeKey(typedAhead.bytes(), false, editing, key);
    }
  }
  typedAhead.take(length);
  return Taken::key;
}

EditingCharacters editingCharactersOf(const termios& mode) {
  const auto character = [&](int index) {
    const cc_t value = mode.c_cc[index];
#ifdef _POSIX_VDISABLE
    if (value == static_cast<cc_t>(_POSIX_VDISABLE)) return -1;
#endif
    return value == 0 ? -1 : static_cast<int>(value);
  };
  return {character(VERASE), character(VKILL), character(VWERASE)};
}

// The terminal's size, 80 columns by 24 rows where it tells none.
winsize terminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = winsize{};
  if (size.ws_col == 0) size.ws_col = 80;
  if (size.ws_row == 0) size.ws_row = 24;
  return size;
}

std::size_t terminalWidth() { return terminalSize().ws_col; }

CompletionCandidates completion;

// Writes what the editor drew: false once the output is lost.
bool show(const std::string& drawn) {
  if (!drawn.empty()) {
    writePrompt(drawn);
    std::cout.flush();
  }
  return static_cast<bool>(std::cout);
}

// The line being read at a prompt, and what is left of the one entered to be handed out.
class EditedInput {
 public:
  std::size_t read(char* buffer, std::size_t size) {
    if (handedOut_ == entered_.size()) {
      if (!editLine()) return 0;
    }
    const std::size_t count = std::min(size, entered_.size() - handedOut_);
    std::memcpy(buffer, entered_.data() + handedOut_, count);
    handedOut_ += count;
    if (handedOut_ == entered_.size()) {
      // A long line's memory is given back once it is handed out, not kept for the next.
      std::string().swap(entered_);
      handedOut_ = 0;
    }
    return count;
  }

 private:
  // Reads a line at the prompt that waits: false at the end of input or once output is lost.
  bool editLine() {
    giveBackWhatWasFreed();
    const std::string prompt(pendingOutput());
    atWaitPoint(WaitPoint::inputAwaited);
    std::cout.flush();
    if (!std::cout) return false;
    const EditingCharacters editing = editingCharactersOf(modeState.ownMode);
    const winsize size = terminalSize();
    editor_.begin(prompt, size.ws_col, completion, size.ws_row);
    // The caught signals are held back but while the editor waits for input.
    const sigset_t held = caughtSignals();
    sigset_t waiting;
    sigprocmask(SIG_BLOCK, &held, &waiting);
    modeState.editorWaits = 1;
    modeState.resized = 0;
    LineEditor::Outcome outcome = LineEditor::Outcome::editing;
    bool shown = true;
    while (outcome == LineEditor::Outcome::editing && shown) {
      Key key;
      const Taken taken = takeKey(editing, key, &waiting);
      if (taken == Taken::ended) {
        inputEnded = true;
        break;
      }
      std::string drawn;
      if (taken == Taken::key) {
        outcome = editor_.apply(key);
        // The keys typed ahead are drawn together, once all of them are taken.
        if (outcome != LineEditor::Outcome::editing || typedAhead.bytes().empty()) {
          editor_.draw(drawn);
        }
      }
      if (modeState.stopAsked != 0) stop(drawn);
      if (modeState.resized != 0) {
        modeState.resized = 0;
        editor_.resize(terminalWidth(), drawn);
      }
      shown = show(drawn);
    }
    modeState.editorWaits = 0;
    sigprocmask(SIG_SETMASK, &waiting, nullptr);
    if (outcome == LineEditor::Outcome::endOfInput) inputEnded = true;
    if (outcome != LineEditor::Outcome::entered || !shown) return false;
    entered_ = editor_.takeLine();
    entered_ += '\n';
    handedOut_ = 0;
    return true;
  }

  // What the editor and the program made of a long line (its drawing, the reads' buffers, the
  // report's) is freed over the prompts after it: at each, what was freed since the last time
  // is given back once it is as much as a long line.
  void giveBackWhatWasFreed() {
    if (freeHeapBytes() < freeAfterGivingBack_ + kLongLine) return;
    giveBackFreedMemory();
    freeAfterGivingBack_ = freeHeapBytes();
  }

  // A stop asked for while the editor waited: the line's rows ended, so that the shell writes
  // below them, then the stop; once continued, the prompt and the line drawn anew.
  void stop(std::string& drawn) {
    modeState.stopAsked = 0;
    editor_.leave(drawn);
    show(drawn);
    drawn.clear();
    raiseUnderOwnAction(SIGTSTP);
    editor_.drawAgain(drawn);
  }

  LineEditor editor_;
  std::string entered_;
  std::size_t handedOut_ = 0;
  std::size_t freeAfterGivingBack_ = 0;
};
EditedInput editedInput;

// Writes the wait's prompt with the caught signals held back meanwhile, so that a handler finds
// the prompt either not yet begun or shown whole, as promptShown says; one that arrives
// meanwhile is taken as soon as the prompt shows.
void showWaitPrompt() {
  atWaitPoint(WaitPoint::keyModeOn);
  const sigset_t caught = caughtSignals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &caught, &previous);
  writePrompt(kWaitPrompt);
  std::cout.flush();
  atWaitPoint(WaitPoint::promptWritten);
  modeState.promptShown = 1;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

void beginTerminalSession() {
  if (lineEditorReads) enterChangedMode();
}

void endTerminalSession() { leaveChangedMode(); }

bool outputIsTerminal() { return stdoutIsTerminal; }

void setCompletion(CompletionCandidates candidates) { completion = std::move(candidates); }

bool tabCompletes() { return lineEditorReads; }

std::size_t readStandardInput(char* buffer, std::size_t size) {
  if (lineEditorReads) return editedInput.read(buffer, size);
  // What a wait read after its key comes first.
  const std::string_view typed = typedAhead.bytes();
  if (!typed.empty()) {
    const std::size_t count = std::min(size, typed.size());
    std::memcpy(buffer, typed.data(), count);
    typedAhead.take(count);
    return count;
  }
  if (awaitInput(0, nullptr) != 1) {
    atWaitPoint(WaitPoint::inputAwaited);
    std::cout.flush();
  }
  if (!std::cout) return 0;
  const ssize_t count = readSome(STDIN_FILENO, buffer, size);
  if (count <= 0) inputEnded = true;
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

int writeStandardOutput(const char* bytes, std::size_t size) {
  return writeAll(STDOUT_FILENO, bytes, size);
}

OutputBuffer::Writer standardOutputWriter() {
  return {FirstWrite<>::call, STDOUT_FILENO, writeRestOfStandardOutput};
}

void clearScreen() {
  if (!stdoutIsTerminal) return;
  writePrompt(kClearSequence);
  std::cout.flush();
}

void waitForKeyPress() {
  if (!stdinIsTerminal || inputEnded) return;
  // The mode is on before the prompt shows, so that no key typed after the prompt is echoed.
  const bool forTheWait = modeState.active == 0;
  if (forTheWait) enterChangedMode();
  showWaitPrompt();
  Key key;
  if (std::cout) {
    while (takeKey(EditingCharacters{}, key, nullptr) == Taken::interrupted) {
    }
  }
  modeState.promptShown = 0;
  if (forTheWait) leaveChangedMode();
  writeWholeLine("\n");
}
