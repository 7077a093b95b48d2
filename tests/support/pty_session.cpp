#include "tests/support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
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
    dup2(open(start.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644),
         STDOUT_FILENO);
  }
  if (start.outputFileSizeLimit != 0) {
    const rlimit limit{start.outputFileSizeLimit, start.outputFileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);
  }
  for (const std::string& setting : start.environment) {
    // Split at the first equals sign, so "A=b=c" sets A to "b=c".
    const auto equals = setting.find('=');
    setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
  }
  for (const int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) {
    signal(signalNumber, SIG_DFL);
  }
  // The blocked-signal mask also passes through fork and exec, so it is emptied for the program.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Comes after the defaults above, which would otherwise undo it.
  for (const int signalNumber : start.ignoredSignals) signal(signalNumber, SIG_IGN);
  execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Starts the program as a foreground job, tells its pid through `pidOut`, and ends as the job
// ends, the way a shell running it would.
[[noreturn]] void runAsShellJob(const std::string& path, const PtyStart& start, int pidOut,
                                int inputPipe) {
  const pid_t job = fork();
  if (job == 0) {
    // Done here and again in the parent, so that the group exists whichever of the two runs first.
    setpgid(0, 0);
    // The new group is still in the background, where tcsetpgrp would raise SIGTTOU and stop the
    // job. This must come before execProgram, which may replace the terminal on standard input
    // with a pipe.
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    execProgram(path, start, inputPipe);
  }
  setpgid(job, job);
  if (write(pidOut, &job, sizeof job) != sizeof job) _exit(126);
  int status = 0;
  // Without WUNTRACED a stopped job does not end the wait; only its end does.
  while (waitpid(job, &status, 0) != job) {
  }
  if (WIFSIGNALED(status)) {
    // Dies by the same signal as the job, so waitForEnd reports for the job what it would for a
    // direct child.
    signal(WTERMSIG(status), SIG_DFL);
    kill(getpid(), WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
}

char processState(pid_t pid) {
  const std::string text = readFile("/proc/" + std::to_string(pid) + "/stat");
  // The name stands in parentheses and may contain some itself, so the last one counts: in "12 (a)
  // b) T 1" the state is the T two places after it.
  const auto afterName = text.rfind(')');
  return afterName == std::string::npos || afterName + 2 >= text.size() ? '?' : text[afterName + 2];
}

}  // namespace

PtySession::PtySession(const std::string& path, const PtyStart& start) {
  std::array<int, 2> pidPipe{-1, -1};
  if (start.asShellJob && pipe(pidPipe.data()) != 0) throw std::runtime_error("pipe failed");
  std::array<int, 2> inputPipe{-1, -1};
  if (start.inputThroughAPipe && pipe(inputPipe.data()) != 0) {
    throw std::runtime_error("pipe failed");
  }
  child_ = forkpty(&master_, nullptr, nullptr, nullptr);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  if (child_ == 0) {
    // A write end left open in the child would keep the program from seeing end of input when the
    // test's end is closed.
    if (inputPipe[1] >= 0) close(inputPipe[1]);
    if (!start.asShellJob) execProgram(path, start, inputPipe[0]);
    close(pidPipe[0]);
    runAsShellJob(path, start, pidPipe[1], inputPipe[0]);
  }
  input_ = master_;
  if (start.inputThroughAPipe) {
    close(inputPipe[0]);
    input_ = inputPipe[1];
  }
  program_ = child_;
  if (start.asShellJob) {
    // With this copy closed, the read below returns 0 instead of hanging if the child ends before
    // telling the pid.
    close(pidPipe[1]);
    const bool told = read(pidPipe[0], &program_, sizeof program_) == sizeof program_;
    close(pidPipe[0]);
    if (!told) throw std::runtime_error("the job's pid was not told");
  }
}

PtySession::~PtySession() {
  // Once the child is reaped its pid may belong to another process, so nothing is killed then.
  if (!reaped_) {
    kill(program_, SIGKILL);
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (input_ >= 0 && input_ != master_) close(input_);
  if (master_ >= 0) close(master_);
}

void PtySession::type(const std::string& keys) const {
  // A write may take only part of the keys; the rest follows in the next round.
  for (std::size_t typed = 0; typed < keys.size();) {
    const ssize_t written = write(input_, keys.data() + typed, keys.size() - typed);
    if (written <= 0) throw std::runtime_error("typing failed");
    typed += static_cast<std::size_t>(written);
  }
}

bool PtySession::readUntil(const std::string& text, std::chrono::milliseconds timeLimit) {
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  // Searches from the mark before any reading, so text that came in with an earlier read is found
  // at once. A two-byte text found at 10 moves the mark to 12.
  auto foundText = [&] {
    const auto at = screen_.find(text, seen_);
    if (at == std::string::npos) return false;
    seen_ = at + text.size();
    return true;
  };
  while (!foundText()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd terminal{master_, POLLIN, 0};
    if (poll(&terminal, 1, static_cast<int>(left.count())) <= 0) continue;
    std::array<char, 4096> buffer{};
    const ssize_t count = read(master_, buffer.data(), buffer.size());
    if (count <= 0) return false;
    screen_.append(buffer.data(), static_cast<std::size_t>(count));
  }
  return true;
}

void PtySession::readAll(std::chrono::milliseconds quiet) {
  for (;;) {
    pollfd terminal{master_, POLLIN, 0};
    // The quiet time starts anew with each piece read, so steady output keeps this going without
    // an overall limit.
    if (poll(&terminal, 1, static_cast<int>(quiet.count())) <= 0) break;
    std::array<char, 4096> buffer{};
    const ssize_t count = read(master_, buffer.data(), buffer.size());
    if (count <= 0) break;
    screen_.append(buffer.data(), static_cast<std::size_t>(count));
  }
  seen_ = screen_.size();
}

termios PtySession::mode() const {
  termios current{};
  if (tcgetattr(master_, &current) != 0) throw std::runtime_error("tcgetattr failed");
  return current;
}

void PtySession::setMode(const termios& mode) const {
  if (tcsetattr(master_, TCSANOW, &mode) != 0) throw std::runtime_error("tcsetattr failed");
}

void PtySession::resize(unsigned short columns) const {
  winsize size{};
  // The current size is read first so that the number of rows stays as it is.
  ioctl(master_, TIOCGWINSZ, &size);
  size.ws_col = columns;
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::hangUp() {
  close(master_);
  // A separate input pipe stays open, and the destructor closes it. The -1 values keep it from
  // closing the terminal twice.
  if (input_ == master_) input_ = -1;
  master_ = -1;
}

int PtySession::waitForEnd(std::chrono::milliseconds timeLimit) {
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // Polled with WNOHANG, as waitpid has no time limit of its own. After a time-out the child is
    // still unreaped, and the destructor ends it.
    if (waitpid(child_, &status, WNOHANG) == child_) {
      reaped_ = true;
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

bool PtySession::waitForStop(std::chrono::milliseconds timeLimit) const {
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    // Asked of /proc because a shell job is not our own child, so waitpid could not report its
    // stop.
    if (processState(program_) == 'T') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}
