#!/usr/bin/env python3
"""The Windows program on a pseudo-terminal under Wine, beside the Linux program.

Both programs are driven through one short session with the same keys, each key typed once
the screen shows what it answers. The test checks that under Wine the screen is cleared before
every menu, that one letter and one arrow key each end one wait and leave nothing behind for
the menu, and that the two programs' screens are the same.

Wine's console adds bytes of its own around what the program writes; these, and only these,
are taken out before comparing: the cursor being hidden and shown again around each write
(ESC[?25l, ESC[?25h), a carriage return before every line end ("\\r\\r\\n" for "\\r\\n"), and
spaces at the end of a line drawn as "erase to the end of the line, move the cursor N right"
(ESC[K ESC[NC).

Then the Windows program is run once more with its input from a file and its output on the
console, with a name holding an escape sequence (one that would retitle the window): the
search's line and the report show the sequence visibly, and its ESC and BEL never reach the
console.

Then names are typed at the console's prompts in Latin with accents, Polish, Cyrillic, Greek
and CJK, and with a bidirectional override: each is stored as typed, found by the search and
shown in the report (the override visibly), whatever the console's code page; the waits end
with one key each, a Cyrillic letter or an emoji. An emoji in a name is checked in the
program's output to a file, for Wine's console shows it as two U+FFFD whatever is written.
Ctrl-Z at the start of a line is not tried: Wine's console on a pseudo-terminal hands no 0x1A
to a console read.

Then, in the console's own line input, names are completed with Tab from the register, and a
second Tab lists the last names of a first name; the searches find them.

Home, End and the function keys are left out: Wine's console drops them before the program
can read them, so they cannot end a wait there.

Usage: wine_terminal.py WINDOWS_PROGRAM LINUX_PROGRAM (Wine's environment set by the caller)
"""
import os
import pty
import re
import select
import signal
import sys
import tempfile
import termios
import time

CLEAR = "\x1b[H\x1b[2J\x1b[3J"
PROMPT = "Enter the number of your choice: "
WAIT = "Press any key to continue . . ."
WINE_ADDITIONS = [
    (re.compile(r"\x1b\[\?25[lh]"), lambda match: ""),
    (re.compile(r"\r\r\n"), lambda match: "\r\n"),
    (re.compile(r"\x1b\[K\x1b\[(\d+)C"), lambda match: " " * int(match.group(1))),
]

# (what the screen must show, then the keys typed): the Factory menu, an unknown option and a
# letter to end its wait, again with an arrow key, an employee added, the report, and out.
SESSION = [
    (PROMPT, "2\r"),
    (PROMPT, "9\r"),
    (WAIT, "x"),
    (PROMPT, "9\r"),
    (WAIT, "\x1b[A"),
    (PROMPT, "1\r"),
    ("first name: ", "Ann\r"),
    ("last name: ", "Lee\r"),
    (WAIT, "k"),
    (PROMPT, "5\r"),
    (WAIT, "k"),
    (PROMPT, "0\r"),
    (WAIT, "k"),
    (PROMPT, "0\r"),
    (WAIT, "k"),
]


def normalised(raw):
    text = raw.decode("utf-8", "replace")
    for pattern, replacement in WINE_ADDITIONS:
        text = pattern.sub(replacement, text)
    return text


class Terminal:
    """A program on a pseudo-terminal; `screen` is all it wrote, normalised."""

    def __init__(self, argv):
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            os.execvp(argv[0], argv)
        self.raw = b""
        self.seen = 0

    @property
    def screen(self):
        return normalised(self.raw)

    def read_until(self, text, seconds):
        deadline = time.monotonic() + seconds
        while True:
            at = self.screen.find(text, self.seen)
            if at >= 0:
                self.seen = at + len(text)
                return True
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                return False
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return False
            if not data:
                return False
            self.raw += data

    def wait_for_raw_mode(self, seconds):
        """Wine's console takes the terminal out of line mode only some time after it starts:
        keys typed before that would be read by the terminal's own line editing."""
        deadline = time.monotonic() + seconds
        while termios.tcgetattr(self.master)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                return False
            time.sleep(0.01)
        return True

    def type(self, keys):
        os.write(self.master, keys.encode())

    def exit_status(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            # Reading keeps the terminal from filling up while the program ends.
            if select.select([self.master], [], [], 0.05)[0]:
                try:
                    self.raw += os.read(self.master, 65536)
                except OSError:
                    pass
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                return os.waitstatus_to_exitcode(status)
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        return None


def run_session(argv, under_wine):
    terminal = Terminal(argv)
    for step, (shown, keys) in enumerate(SESSION):
        if not terminal.read_until(shown, 60 if step == 0 else 10):
            sys.exit(f"{argv[0]}: step {step}: {shown!r} not shown; screen:\n"
                     f"{terminal.screen!r}")
        if under_wine and step == 0 and not terminal.wait_for_raw_mode(30):
            sys.exit("Wine's console never left line mode")
        terminal.type(keys)
    return terminal.screen, terminal.exit_status(10)


ESCAPE_NAME = "Ann\x1b]0;owned\x07"
ESCAPE_NAME_SHOWN = "Ann^[]0;owned^G"


def escape_name_failures(windows):
    """The Sales menu: the escape name added, searched and reported, with the input a file."""
    typed = f"{ESCAPE_NAME}\nLee\n"
    with tempfile.NamedTemporaryFile("w", suffix=".in") as keys:
        keys.write(f"3\n1\n{typed}3\n{typed}5\n0\n0\n")
        keys.flush()
        terminal = Terminal(["sh", "-c", 'exec wine "$0" < "$1"', windows, keys.name])
        shown = terminal.read_until(f"{ESCAPE_NAME_SHOWN} Lee | 0 | 0\r\n", 60)
        status = terminal.exit_status(10)
    screen = terminal.screen
    failures = []
    if not shown or f"Name: {ESCAPE_NAME_SHOWN} Lee\r\n" not in screen:
        failures.append(f"the escape name is not shown visibly; screen:\n{screen!r}")
    if "\x07" in screen or "\x1b]" in screen:
        failures.append("the escape name's BEL or ESC ] reached the console")
    if status != 0:
        failures.append(f"the Windows program ended with {status} on the escape name")
    return failures


# Names typed at the console's prompts, as first and last name, and as the search and the report
# show them on the console: kept in UTF-8 whatever the console's code page, the bidirectional
# override shown visibly. Wine's console shows a character outside the Basic Multilingual Plane
# as two U+FFFD, whatever the program writes: the emoji is looked for in the program's output
# to a file instead, where every name is written as typed.
TYPED_NAMES = [
    ("Zo\u00eb", "M\u00fcller", "Zo\u00eb M\u00fcller"),
    ("\u00d8rjan", "\u0141ukasiewicz", "\u00d8rjan \u0141ukasiewicz"),
    ("\u0414\u0430\u0448\u0430", "\u0418\u0432\u0430\u043d\u043e\u0432\u0430",
     "\u0414\u0430\u0448\u0430 \u0418\u0432\u0430\u043d\u043e\u0432\u0430"),
    ("\u0395\u03bb\u03ad\u03bd\u03b7", "\u03a0\u03b1\u03c0\u03ac",
     "\u0395\u03bb\u03ad\u03bd\u03b7 \u03a0\u03b1\u03c0\u03ac"),
    ("\u5c71\u7530", "\u592a\u90ce", "\u5c71\u7530 \u592a\u90ce"),
    ("Bob\u202e", "Ray", "Bob<U+202E> Ray"),
]
EMOJI_NAME = ("Ann\U0001F600", "Lee", "Ann\U0001F600 Lee")


def typed_name_keys(names):
    """The Sales menu: each name added, then each searched, then the report twice, and out. The
    waits after the additions end with a Cyrillic letter, those after the searches with an
    emoji, the first report's with "à" (U+00E0, the unshifted 0 of a French keyboard), each one
    key, which leaves nothing behind for the menu, and takes nothing from it: the menu's "5"
    after "à" shows the report again."""
    steps = [(PROMPT, "3\r")]
    for option, key in (("1", "\u0436"), ("3", "\U0001F600")):
        for first, last, _ in names:
            steps += [(PROMPT, f"{option}\r"), ("first name: ", f"{first}\r"),
                      ("last name: ", f"{last}\r"), (WAIT, key)]
    return steps + [(PROMPT, "5\r"), (WAIT, "\u00e0"), (PROMPT, "5\r"), (WAIT, "k"),
                    (PROMPT, "0\r"), (WAIT, "k"), (PROMPT, "0\r"), (WAIT, "k")]


def names_not_as_typed(text, names, line_end):
    failures = ["typed names: a key that ended a wait left bytes behind"] \
        if "Invalid choice" in text else []
    for _, _, full in names:
        if f"Name: {full}{line_end}" not in text:
            failures.append(f"typed names: {full!r} is not found as typed")
        if f"{line_end}{full} | 0 | 0{line_end}" not in text:
            failures.append(f"typed names: {full!r} is not in the report as typed")
    return failures


def steps_failed(terminal, steps, what):
    """Types each step's keys once the screen shows its text: the failure, or None."""
    for step, (shown, keys) in enumerate(steps):
        if not terminal.read_until(shown, 60 if step == 0 else 10):
            return f"{what}: step {step}: {shown!r} not shown; screen:\n{terminal.screen!r}"
        if step == 0 and not terminal.wait_for_raw_mode(30):
            return f"{what}: Wine's console never left line mode"
        terminal.type(keys)
    return None


def typed_name_failures(windows):
    """The names typed on the console, the program's output on it too."""
    terminal = Terminal(["wine", windows])
    failed = steps_failed(terminal, typed_name_keys(TYPED_NAMES), "typed names")
    if failed:
        return [failed]
    status = terminal.exit_status(10)
    failures = [f"typed names: the Windows program ended with {status}"] if status != 0 else []
    failures += names_not_as_typed(terminal.screen, TYPED_NAMES, "\r\n")
    return failures + ([f"typed names: screen:\n{terminal.screen!r}"] if failures else [])


def typed_emoji_failures(windows):
    """The emoji name typed on the console, the program's output to a file."""
    with tempfile.NamedTemporaryFile(suffix=".out") as output:
        terminal = Terminal(["sh", "-c", 'exec wine "$0" > "$1"', windows, output.name])
        written = 0
        for step, (shown, keys) in enumerate(typed_name_keys([EMOJI_NAME])):
            deadline = time.monotonic() + (60 if step == 0 else 10)
            while True:
                text = open(output.name, "rb").read().decode("utf-8", "replace")
                at = text.find(shown, written)
                if at >= 0:
                    written = at + len(shown)
                    break
                if time.monotonic() > deadline:
                    return [f"typed emoji: step {step}: {shown!r} not written:\n{text!r}"]
                terminal.read_until("\0", 0.02)  # keeps the console's echo from filling up
            if step == 0 and not terminal.wait_for_raw_mode(30):
                return ["typed emoji: Wine's console never left line mode"]
            terminal.type(keys)
        status = terminal.exit_status(10)
        text = open(output.name, "rb").read().decode("utf-8", "replace")
    failures = [f"typed emoji: the Windows program ended with {status}"] if status != 0 else []
    failures += names_not_as_typed(text.replace("\r\n", "\n"), [EMOJI_NAME], "\n")
    return failures + ([f"typed emoji: output:\n{text!r}"] if failures else [])


def tab_completion_failures(windows):
    """The Sales menu: three names added, then searched by Tab in the console's own line input:
    "Bo" Tab gives Bob, Tab at the last name Ray; "Mary" then Tab Tab at the last name lists
    "Ann Lee" and "Smith" and writes the question again, and "S" Tab gives Smith."""
    steps = [(PROMPT, "3\r")]
    for first, last in (("Bob", "Ray"), ("Mary", "Smith"), ("Mary Ann", "Lee")):
        steps += [(PROMPT, "1\r"), ("first name: ", f"{first}\r"), ("last name: ", f"{last}\r"),
                  (WAIT, "k")]
    steps += [(PROMPT, "3\r"), ("first name: ", "Bo\t"), ("Bob", "\r"), ("last name: ", "\t"),
              ("Ray", "\r"), (WAIT, "k"),
              (PROMPT, "3\r"), ("first name: ", "Mary\r"), ("last name: ", "\t\t"),
              ("Ann Lee  Smith\r\nEnter employee last name: ", "S\t"), ("Smith", "\r"),
              (WAIT, "k"), (PROMPT, "0\r"), (WAIT, "k"), (PROMPT, "0\r"), (WAIT, "k")]
    terminal = Terminal(["wine", windows])
    failed = steps_failed(terminal, steps, "Tab")
    if failed:
        return [failed]
    status = terminal.exit_status(10)
    failures = [f"Tab: the Windows program ended with {status}"] if status != 0 else []
    for found in ("Name: Bob Ray\r\n", "Name: Mary Smith\r\n"):
        if found not in terminal.screen:
            failures.append(f"Tab: the search did not find {found.strip()!r}")
    return failures + ([f"Tab: screen:\n{terminal.screen!r}"] if failures else [])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    windows, linux = sys.argv[1:]
    os.environ["LC_ALL"] = "C.UTF-8"  # the pseudo-terminal speaks UTF-8, as a terminal today does
    failures = []
    wine_screen, wine_status = run_session(["wine", windows], under_wine=True)
    linux_screen, linux_status = run_session([linux], under_wine=False)

    if wine_status != 0:
        failures.append(f"the Windows program ended with {wine_status}")
    menus = wine_screen.count(PROMPT)
    if wine_screen.count(CLEAR) != menus or not wine_screen.startswith(CLEAR):
        failures.append(f"{wine_screen.count(CLEAR)} clears for {menus} menus")
    # Anything a key left behind would reach the next menu as a choice.
    if "Invalid choice" in wine_screen:
        failures.append("a key that ended a wait left bytes behind")
    if wine_screen != linux_screen:
        failures.append("the screens differ from the Linux program's:\n"
                        f"Windows: {wine_screen!r}\nLinux:   {linux_screen!r}")
    if linux_status != 0:
        failures.append(f"the Linux program ended with {linux_status}")
    failures += escape_name_failures(windows)
    failures += typed_name_failures(windows)
    failures += typed_emoji_failures(windows)
    failures += tab_completion_failures(windows)

    for failure in failures:
        print(f"wine terminal FAILED: {failure}")
    if not failures:
        print(f"wine terminal passed: {menus} menus, each cleared; a letter and an arrow key "
              "each ended one wait; the screens equal the Linux program's; a name with an "
              f"escape sequence shown visibly; {len(TYPED_NAMES)} names typed in Latin, Polish, "
              "Cyrillic, Greek and CJK kept and shown as typed, an override visibly, and an "
              "emoji kept; two names found by Tab, one of them after a list")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
