// The program on a terminal: the screen is cleared before every menu, every wait takes one key
// press in a mode without echo or line buffering, and the terminal gets its own mode back
// after the key, and when a signal ends or stops the program during a wait.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "tests/support/pty_session.h"

namespace {

const std::string kClear = "\x1b[H\x1b[2J\x1b[3J";
const std::string kPrompt = "Enter the number of your choice: ";
const std::string kWait = "Press any key to continue . . .";

bool inOwnMode(const termios& mode) {
  return (mode.c_lflag & ECHO) != 0 && (mode.c_lflag & ICANON) != 0;
}

bool inKeyMode(const termios& mode) {
  return (mode.c_lflag & ECHO) == 0 && (mode.c_lflag & ICANON) == 0;
}

// Whether the terminal enters the key-press mode within two seconds.
bool becomesKeyMode(const PtySession& session) {
  for (int tries = 0; tries < 400; ++tries) {
    if (inKeyMode(session.mode())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Counts the places where `text` stands in `screen`.
int countOf(const std::string& screen, const std::string& text) {
  int count = 0;
  for (auto at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) {
    ++count;
  }
  return count;
}

class Terminal : public testing::Test {
 protected:
  // Opens the Factory menu and chooses an unknown option, so that the menu waits for a key.
  void reachAWait() {
    ASSERT_TRUE(session.readUntil(kPrompt));
    session.type("2\r");
    ASSERT_TRUE(session.readUntil(kPrompt));
    session.type("9\r");
    ASSERT_TRUE(session.readUntil(kWait));
  }

  explicit Terminal(PtySession::Start start = PtySession::Start::alone)
      : session(CARROWICK_PROGRAM, start) {}

  PtySession session;
};

TEST_F(Terminal, ClearsBeforeEachScreenAndTakesOneKeyPerWait) {
  reachAWait();
  EXPECT_EQ(session.screen().rfind(kClear + "Carrowick v1.0\r\n", 0), 0U);
  EXPECT_NE(session.screen().find(kClear + "Manage Factory Workers\r\n"), std::string::npos)
      << testing::PrintToString(session.screen());
  EXPECT_TRUE(inKeyMode(session.mode()));

  session.type("\x1b[A");  // an arrow key: three bytes, one press
  ASSERT_TRUE(session.readUntil(kPrompt));
  EXPECT_TRUE(inOwnMode(session.mode()));
  session.type("0\r");
  ASSERT_TRUE(session.readUntil(kWait));
  session.type("x");
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("0\r");
  ASSERT_TRUE(session.readUntil(kWait));
  session.type("y");

  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.screen().find("Invalid choice"), std::string::npos);
  EXPECT_EQ(countOf(session.screen(), kClear), 4);
  EXPECT_EQ(countOf(session.screen(), kWait + "\r\n" + kClear), 2);
  EXPECT_EQ(countOf(session.screen(), kWait), 3);
}

TEST_F(Terminal, InterruptDuringAWaitGivesTheTerminalItsModeBack) {
  reachAWait();
  ASSERT_TRUE(inKeyMode(session.mode()));
  session.type("\x03");  // Ctrl-C
  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(inOwnMode(session.mode()));
}

TEST_F(Terminal, TerminationDuringAWaitGivesTheTerminalItsModeBack) {
  reachAWait();
  kill(session.pid(), SIGTERM);
  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(inOwnMode(session.mode()));
}

class TerminalJob : public Terminal {
 protected:
  TerminalJob() : Terminal(PtySession::Start::asShellJob) {}
};

TEST_F(TerminalJob, StopDuringAWaitGivesTheShellItsModeAndTheWaitGoesOnAfterwards) {
  reachAWait();
  session.type("\x1a");  // Ctrl-Z
  ASSERT_TRUE(session.waitForStop());
  EXPECT_TRUE(inOwnMode(session.mode()));

  kill(session.pid(), SIGCONT);
  EXPECT_TRUE(becomesKeyMode(session));
  session.type("k");
  EXPECT_TRUE(session.readUntil(kPrompt));
  EXPECT_TRUE(inOwnMode(session.mode()));
}

TEST_F(Terminal, HangUpDuringAReadEndsTheProgram) {
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.hangUp();
  EXPECT_NE(session.waitForEnd(), -1);
}

}  // namespace
