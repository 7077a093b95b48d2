/*
 * Runs a program as a child process and, from a single poll loop, feeds its standard input and
 * collects its output and errors. Between fork and exec the child arranges its own descriptors,
 * limits and signals, while the parent drops the pipe ends that are not its own. The loop goes on
 * until output and errors are both closed, or until the time limit kills the child; only then is
 * the wait status collected. An end set to -1 in its Pipe counts as closed, and the loop watches
 * the ends by that rule.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A pipe, or a socket pair whose every write arrives as a message of its own.
struct Pipe {
  explicit Pipe(bool keepsWritesApart = false) {
    // Both kinds are close-on-exec, so the program keeps only the copies dup2 makes, which lose
    // that flag. If it kept the write end of its own input, it would never see end of input.
    const int made = keepsWritesApart
                         ? socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data())
                         : pipe2(ends.data(), O_CLOEXEC);
    if (made != 0) throw std::runtime_error("pipe failed");
  }
  ~Pipe() {
    closeEnd(0);
    closeEnd(1);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  // May be repeated for the same end: the -1 stops a second close from hitting a descriptor number
  // that has been reused since.
  void closeEnd(int end) {
    if (ends[static_cast<std::size_t>(end)] >= 0) close(ends[static_cast<std::size_t>(end)]);
    ends[static_cast<std::size_t>(end)] = -1;
  }
  int readEnd() const { return ends[0]; }
  int writeEnd() const { return ends[1]; }

  std::array<int, 2> ends{-1, -1};
};

[[noreturn]] void execChild(const std::string& path, const ProgramRunOptions& options,
                            const Pipe& input, const Pipe& output, const Pipe& errors) {
  if (options.inputFile.empty()) {
    dup2(input.readEnd(), STDIN_FILENO);
  } else {
    dup2(open(options.inputFile.c_str(), O_RDONLY), STDIN_FILENO);
  }
  if (options.outputFile.empty()) {
    dup2(output.writeEnd(), STDOUT_FILENO);
  } else {
    const int file = open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, STDOUT_FILENO);
  }
  dup2(errors.writeEnd(), STDERR_FILENO);
  if (options.outputFileSizeLimit != 0) {
    const rlimit limit{options.outputFileSizeLimit, options.outputFileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);
  }
  if (options.addressSpaceLimit != 0) {
    const rlimit limit{options.addressSpaceLimit, options.addressSpaceLimit};
    setrlimit(RLIMIT_AS, &limit);
  }
  // Set either way, because an ignored signal stays ignored through fork and exec, and runProgram
  // ignores SIGPIPE in the calling process from its first run on.
  signal(SIGPIPE, options.pipeSignalIgnored ? SIG_IGN : SIG_DFL);
  if (!options.closeOutputAtPause.empty()) {
    setenv("CARROWICK_PAUSE_AT", options.closeOutputAtPause.c_str(),
           1);  // NOLINT(concurrency-mt-unsafe)
  }
  execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  // Reached only when exec failed. _exit leaves the test process's exit handlers and unflushed
  // streams, copied by fork, alone.
  _exit(127);
}

}  // namespace

ProgramRun runProgram(const std::string& path, const ProgramRunOptions& options) {
  Pipe input;
  Pipe output(options.collectWrites);
  Pipe errors;
  if (options.nonBlockingPipes) {
    fcntl(input.readEnd(), F_SETFL, O_NONBLOCK);
    fcntl(output.writeEnd(), F_SETFL, O_NONBLOCK);
  }
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) execChild(path, options, input, output, errors);

  // Kept open to read what is left, when asked for; the pipe then never refuses a write, so
  // the input must fit into it.
  const bool keepsInputReadEnd = !options.closeOutputAtPause.empty();
  if (!keepsInputReadEnd) input.closeEnd(0);
  // While the parent held a write end itself, reading would never come to end of file and the loop
  // would run to its time limit.
  output.closeEnd(1);
  errors.closeEnd(1);
  // A blocking write of a long input could stall here while the program stalls on a full output
  // pipe that nobody reads.
  fcntl(input.writeEnd(), F_SETFL, O_NONBLOCK);
  signal(SIGPIPE, SIG_IGN);  // the program may end before it has read all of its input

  ProgramRun run;
  std::size_t written = 0;
  if (options.input.empty()) input.closeEnd(1);
  const std::string pauseMarker = "[paused at " + options.closeOutputAtPause + "]";
  bool inputHeldBack = keepsInputReadEnd;
  const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
  while (output.readEnd() >= 0 || errors.readEnd() >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(child, SIGKILL);
      run.overran = true;
      break;
    }
    std::vector<pollfd> watched;
    // Looked for in all the errors so far, as the marker may arrive in pieces. The output is
    // closed before the input is watched, so the program is still paused when it loses its reader.
    if (inputHeldBack && run.errors.find(pauseMarker) != std::string::npos) {
      output.closeEnd(0);
      inputHeldBack = false;
    }
    if (input.writeEnd() >= 0 && !inputHeldBack) {
      watched.push_back({input.writeEnd(), POLLOUT, 0});
    }
    if (output.readEnd() >= 0) watched.push_back({output.readEnd(), POLLIN, 0});
    if (errors.readEnd() >= 0) watched.push_back({errors.readEnd(), POLLIN, 0});
    // A time-out returns 0 with no events set, so the pass below does nothing and the next round
    // finds the deadline passed.
    if (poll(watched.data(), watched.size(), static_cast<int>(left.count())) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (const pollfd& ready : watched) {
      // Any event counts, a hang-up without data too: the read then returns 0 and closes that end.
      if (ready.revents == 0) continue;
      if (ready.fd == input.writeEnd()) {
        std::this_thread::sleep_for(options.pauseBeforeEachWrite);
        std::size_t piece = options.input.size() - written;
        if (options.inputPieceSize != 0) piece = std::min(piece, options.inputPieceSize);
        const ssize_t count = write(ready.fd, options.input.data() + written, piece);
        if (count > 0) written += static_cast<std::size_t>(count);
        // A failed write, as when the program has ended, closes the input just as the last byte
        // does.
        if (count < 0 || written == options.input.size()) input.closeEnd(1);
        continue;
      }
      if (ready.fd == output.readEnd()) std::this_thread::sleep_for(options.pauseBeforeEachRead);
      std::array<char, 65536> buffer{};
      const ssize_t count = read(ready.fd, buffer.data(), buffer.size());
      const bool fromOutput = ready.fd == output.readEnd();
      if (count <= 0) {
        (fromOutput ? output : errors).closeEnd(0);
      } else {
        (fromOutput ? run.output : run.errors)
            .append(buffer.data(), static_cast<std::size_t>(count));
        if (fromOutput && options.collectWrites) {
          run.writes.emplace_back(buffer.data(), static_cast<std::size_t>(count));
        }
        // With a limit of 10, 8 bytes held and 5 more read, the 13 are cut to 10 and the output is
        // closed.
        if (fromOutput && options.outputReadLimit != 0 &&
            run.output.size() >= options.outputReadLimit) {
          run.output.resize(options.outputReadLimit);
          output.closeEnd(0);
        }
      }
    }
  }
  // Counts what the pipe accepted, which may be more than the program read.
  run.inputTaken = written;
  int status = 0;
  waitpid(child, &status, 0);
  if (keepsInputReadEnd) {
    // Our own write end may still be open, and then a blocking read of the emptied pipe would
    // never return.
    fcntl(input.readEnd(), F_SETFL, O_NONBLOCK);
    std::array<char, 4096> buffer{};
    for (ssize_t count = 0; (count = read(input.readEnd(), buffer.data(), buffer.size())) > 0;) {
      run.inputUnread.append(buffer.data(), static_cast<std::size_t>(count));
    }
  }
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.endingSignal = WTERMSIG(status);
  return run;
}
