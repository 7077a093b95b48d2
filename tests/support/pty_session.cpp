/*
 * Runs a program on a pseudo-terminal so that a test can type to it, wait for what it shows,
 * resize or hang up the terminal and learn how it ended. The constructor prepares the terminal
 * before forking; afterwards all output comes in through readAvailable, which appends to
 * `screen_`, while `seen_` marks how far readUntil has matched. The program is either the direct
 * child or the job of a small shell-like process in between, so stops and hang-ups address
 * `program_` while waitForEnd reaps `child_`. Once `programClosed_` is set, nothing more is read.
 */
#include "tests/support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "tests/support/read_file.h"

namespace {

// The program starts with the signals of a terminal job in their default actions, whatever
// the test itself was started with (a shell's background job has SIGINT and SIGQUIT ignored),
// but for those the test asks to be ignored.
[[noreturn]] void execProgram(const std::string& path, const PtyStart& start, int inputPipe) {
  if (inputPipe >= 0) dup2(inputPipe, STDIN_FILENO);
  if (!start.outputFile.empty()) {
    // The copy dup2 makes does not inherit O_CLOEXEC, so standard output survives the exec while
    // the descriptor from open closes.
    dup2(open(start.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644),
         STDOUT_FILENO);
  }
  if (start.outputFileSizeLimit != 0) {
    const rlimit limit{start.outputFileSizeLimit, start.outputFileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    // An ignored signal stays ignored across exec, so a write past the limit fails with EFBIG
    // instead of killing the program.
    signal(SIGXFSZ, SIG_IGN);
  }
  for (const std::string& setting : start.environment) {
    // Split at the first '=', so a value may hold more of them: "A=b=c" sets A to "b=c".
    const auto equals = setting.find('=');
    setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
  }
  for (const int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) {
    signal(signalNumber, SIG_DFL);
  }
  // The signal mask also survives exec; a signal left blocked here would never reach the program.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Comes after the loop of defaults, so a signal named in both ends up ignored.
  for (const int signalNumber : start.ignoredSignals) signal(signalNumber, SIG_IGN);
  execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  // Reached only when execl fails. _exit skips the exit handlers and stdio buffers that fork
  // copied from the test.
  _exit(127);
}

// Starts the program as a foreground job, tells its pid through `pidOut`, and ends as the job
// ends, the way a shell running it would.
[[noreturn]] void runAsShellJob(const std::string& path, const PtyStart& start, int pidOut,
                                int inputPipe) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    // Until tcsetpgrp succeeds the job is in a background group, where that call raises SIGTTOU,
    // whose default action would stop it.
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    execProgram(path, start, inputPipe);
  }
  // Parent and job both set the group, so it exists whichever runs first, and in any case before
  // the pid is told.
  setpgid(job, job);
  if (write(pidOut, &job, sizeof job) != sizeof job) _exit(126);
  int status = 0;
  while (waitpid(job, &status, 0) != job) {
  }
  // Dies of the same signal as the job, so that waitForEnd sees a signal ending in the status
  // rather than an exit code.
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    kill(getpid(), WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
}

// Makes `descriptor` answer at once when it is not ready, so that a session never blocks.
void setNonBlocking(int descriptor) {
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0 || fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != 0) {
    throw std::runtime_error("fcntl failed");
  }
}

int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // Never negative, because poll takes a negative timeout as waiting forever. Fractions are cut:
  // 0.9 ms left gives 0.
  return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

char processState(pid_t pid) {
  const std::string text = readFile("/proc/" + std::to_string(pid) + "/stat");
  // The state follows the parenthesised command name, which may itself contain ')': in "12 (a) b)
  // T 1" only the last one leads to 'T'. Text too short to hold a state gives '?'.
  const auto afterName = text.rfind(')');
  return afterName == std::string::npos || afterName + 2 >= text.size() ? '?' : text[afterName + 2];
}

}  // namespace

// Joins the bytes of the chosen fields instead of the whole struct, so that padding cannot make
// two equal modes differ.
std::string modeOf(const termios& mode) {
  return std::string(reinterpret_cast<const char*>(&mode.c_iflag), sizeof mode.c_iflag) +
         std::string(reinterpret_cast<const char*>(&mode.c_oflag), sizeof mode.c_oflag) +
         std::string(reinterpret_cast<const char*>(&mode.c_cflag), sizeof mode.c_cflag) +
         std::string(reinterpret_cast<const char*>(&mode.c_lflag), sizeof mode.c_lflag) +
         std::string(reinterpret_cast<const char*>(mode.c_cc), sizeof mode.c_cc);
}

PtySession::PtySession(const std::string& path, const PtyStart& start) {
  std::array<int, 2> pidPipe{-1, -1};
  if (start.asShellJob && pipe(pidPipe.data()) != 0) throw std::runtime_error("pipe failed");
  std::array<int, 2> inputPipe{-1, -1};
  if (start.inputThroughAPipe && pipe(inputPipe.data()) != 0) {
    throw std::runtime_error("pipe failed");
  }
  // The terminal gets its mode and size while no program has it yet.
  int terminal = -1;
  const winsize size{start.rows, start.columns, 0, 0};
  if (openpty(&master_, &terminal, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  termios mode{};
  if (tcgetattr(terminal, &mode) != 0) throw std::runtime_error("tcgetattr failed");
  if (start.changeMode) start.changeMode(mode);
  // The mode is read back because tcsetattr reports success even when it could apply only part of
  // the request.
  if (tcsetattr(terminal, TCSANOW, &mode) != 0 || tcgetattr(terminal, &startMode_) != 0) {
    throw std::runtime_error("tcsetattr failed");
  }
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    close(master_);
    if (login_tty(terminal) != 0) _exit(127);
    // With a copy of the write end still open here, the program would never see the end of its
    // piped input.
    if (inputPipe[1] >= 0) close(inputPipe[1]);
    if (!start.asShellJob) execProgram(path, start, inputPipe[0]);
    close(pidPipe[0]);
    runAsShellJob(path, start, pidPipe[1], inputPipe[0]);
  }
  // The terminal reports its close to the master only when no process holds this end, so the test
  // must not keep one.
  close(terminal);
  setNonBlocking(master_);
  input_ = master_;
  if (start.inputThroughAPipe) {
    close(inputPipe[0]);
    input_ = inputPipe[1];
    setNonBlocking(input_);
  }
  program_ = child_;
  if (start.asShellJob) {
    // With our write end closed, the read below returns 0 instead of blocking if the process in
    // between ends without telling a pid.
    close(pidPipe[1]);
    const bool told = read(pidPipe[0], &program_, sizeof program_) == sizeof program_;
    close(pidPipe[0]);
    if (!told) throw std::runtime_error("the job's pid was not told");
  }
}

PtySession::~PtySession() {
  if (!reaped_) {
    kill(program_, SIGKILL);
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (input_ >= 0 && input_ != master_) close(input_);
  if (master_ >= 0) close(master_);
}

// Takes in output while it types: a program blocked on a full terminal would otherwise stop
// reading. The time limit restarts after each accepted piece, so it bounds a stall, not the whole
// typing.
void PtySession::type(const std::string& keys, std::chrono::milliseconds timeLimit) {
  auto deadline = std::chrono::steady_clock::now() + timeLimit;
  for (std::size_t typed = 0; typed < keys.size();) {
    std::array<pollfd, 2> descriptors{{{input_, POLLOUT, 0}, {master_, POLLIN, 0}}};
    // A second entry is polled only when input is a separate pipe; an entry left out keeps its
    // zero `revents`, so the loop below passes over it.
    const nfds_t count = !closed() && master_ != input_ ? 2 : 1;
    if (input_ == master_ && !closed()) descriptors[0].events |= POLLIN;
    if (std::chrono::steady_clock::now() >= deadline ||
        poll(descriptors.data(), count, millisecondsUntil(deadline)) == 0) {
      throw std::runtime_error("typing timed out: the program took no input");
    }
    for (const pollfd& descriptor : descriptors) {
      if (descriptor.fd == master_ && !closed() && (descriptor.revents & POLLIN) != 0) {
        readAvailable();
      }
    }
    // Errors and hang-ups go on to write, which then reports the failure.
    if ((descriptors[0].revents & (POLLOUT | POLLERR | POLLHUP)) == 0) continue;
    const ssize_t written = write(input_, keys.data() + typed, keys.size() - typed);
    if (written < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (written <= 0) throw std::runtime_error("typing failed");
    typed += static_cast<std::size_t>(written);
    deadline = std::chrono::steady_clock::now() + timeLimit;
  }
}

bool PtySession::readUntil(const std::string& text, std::chrono::milliseconds timeLimit) {
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  for (;;) {
    // Searches from the end of the last match, so each occurrence counts once: on "a> b> ", two
    // waits for "> " move `seen_` to 3, then 6. Text already collected is found without waiting.
    const auto at = screen_.find(text, seen_);
    if (at != std::string::npos) {
      seen_ = at + text.size();
      return true;
    }
    if (!readWithin(deadline)) return false;
  }
}

bool PtySession::readMore(std::chrono::milliseconds timeLimit) {
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  const std::size_t before = screen_.size();
  // readWithin can return true without new bytes, as when the read only discovers the close, so
  // growth of the screen decides.
  while (screen_.size() == before) {
    if (!readWithin(deadline)) return false;
  }
  return true;
}

bool PtySession::readWithin(std::chrono::steady_clock::time_point deadline) {
  if (closed()) return false;
  pollfd terminal{master_, POLLIN, 0};
  if (poll(&terminal, 1, millisecondsUntil(deadline)) == 0) return false;
  readAvailable();
  return true;
}

void PtySession::readAvailable() {
  for (;;) {
    std::array<char, 65536> buffer{};
    const ssize_t count = read(master_, buffer.data(), buffer.size());
    if (count > 0) {
      screen_.append(buffer.data(), static_cast<std::size_t>(count));
    } else {
      // EAGAIN means drained for now; on Linux, a master whose other end is closed everywhere
      // fails with EIO instead.
      programClosed_ = count == 0 || (errno != EAGAIN && errno != EINTR);
      return;
    }
  }
}

termios PtySession::mode() const {
  termios current{};
  if (tcgetattr(master_, &current) != 0) throw std::runtime_error("tcgetattr failed");
  return current;
}

void PtySession::resize(unsigned short columns) const {
  winsize size{};
  // The current size is fetched first so that the rows stay as they are.
  ioctl(master_, TIOCGWINSZ, &size);
  size.ws_col = columns;
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::hangUp() {
  // The kernel's hang-up is whole only once our close returns: until then, the program may
  // already read the end of its input and still write through. Stopped meanwhile, it meets
  // the terminal hung up whole.
  kill(program_, SIGSTOP);
  if (!waitForStop()) throw std::runtime_error("the program did not stop for the hang-up");
  close(master_);
  if (input_ == master_) input_ = -1;
  master_ = -1;
  programClosed_ = true;
  kill(program_, SIGCONT);
}

// Returns the raw wait status, to be taken apart with WIFEXITED and its kin, or -1 when the limit
// passes before the program has ended and its output is drained.
int PtySession::waitForEnd(std::chrono::milliseconds timeLimit) {
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  int status = 0;
  while (!reaped_) {
    if (waitpid(child_, &status, WNOHANG) == child_) {
      reaped_ = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    // Reading meanwhile, so that the program's last writes do not wait for us.
    const auto aMoment = std::chrono::milliseconds(5);
    // On a closed terminal readWithin returns at once, so without the sleep this loop would spin.
    if (closed()) {
      std::this_thread::sleep_for(aMoment);
    } else {
      readWithin(std::min(deadline, std::chrono::steady_clock::now() + aMoment));
    }
  }
  // With the program gone, the terminal hands over what it wrote, then tells of its close.
  while (!closed()) {
    if (!readWithin(deadline)) return -1;
  }
  return status;
}

bool PtySession::waitForStop(std::chrono::milliseconds timeLimit) const {
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (processState(program_) == 'T') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Writes through the terminal's own end, as a program there would, so the mark arrives in
// `screen_` in order with the other output. O_NOCTTY keeps the terminal from becoming the test's
// controlling one.
void PtySession::writeMark(const std::string& mark) const {
  const char* name = ptsname(master_);
  const int terminal = name == nullptr ? -1 : open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) throw std::runtime_error("the terminal could not be opened");
  const bool whole = write(terminal, mark.data(), mark.size()) == static_cast<ssize_t>(mark.size());
  close(terminal);
  if (!whole) throw std::runtime_error("the mark could not be written");
}
