#!/usr/bin/env python3
"""The Windows program at a console, under wine: what a run over pipes cannot show.

    windows_console.py CASE WINE PROGRAM

Wine gives a program started in a terminal a console on that terminal; here the terminal is a
pseudo-terminal that this script types into, as a user would at the keyboard. CASE is one of
the functions in CASES below. Exits 0 when the case holds, 1 (saying why) when it does not.
Ctrl+Z is not among them: wine's console takes it for its own line editing, and the program
never sees it.
"""

import os
import pty
import re
import select
import sys
import tempfile
import termios
import time

PATIENCE = 60  # seconds: a start under wine can take ten or more on a busy machine
STARTED = []  # every program started, to be killed at the end if it still runs


class Console:
    """The program on a pseudo-terminal; standard output and error to files, if given."""

    def __init__(self, wine, program, stdout=None, stderr=None):
        env = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.setdefault("WINEDEBUG", "-all")
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            for target, path in ((1, stdout), (2, stderr)):
                if path:
                    os.dup2(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644), target)
            os.execvpe(wine, [wine, program], env)
        self.screen = b""
        self.status = None
        STARTED.append(self)

    def read_for(self, seconds):
        """Reads what the program shows on the terminal for a while, or until it closes."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if ready:
                try:
                    data = os.read(self.fd, 4096)
                except OSError:
                    data = b""
                if not data:
                    time.sleep(0.05)
                    continue
                self.screen += data

    def text(self):
        """The screen's text without the terminal's control sequences."""
        return re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", self.screen).decode("utf-8", "replace")

    def wait_until(self, condition, seconds=PATIENCE):
        end = time.monotonic() + seconds
        while not condition():
            if time.monotonic() >= end:
                return False
            self.read_for(0.05)
        return True

    def ready_for_keys(self):
        """Waits until wine's console has taken the terminal out of line mode: before that, the
        terminal itself would echo the keys and turn Enter into a line feed."""
        line_mode = lambda: termios.tcgetattr(self.fd)[3] & termios.ICANON
        if not self.wait_until(lambda: not line_mode()):
            fail("wine's console never took the terminal out of line mode")
        self.read_for(0.3)

    def type(self, keys):
        os.write(self.fd, keys.encode("utf-8"))

    def running(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == 0:
                return True
            self.status = os.waitstatus_to_exitcode(status)
        return False

    def ends_by_itself(self, seconds=PATIENCE):
        return self.wait_until(lambda: not self.running(), seconds)

    def kill(self):
        if self.running():
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        os.close(self.fd)


def fail(why):
    print("FAILED:", why)
    sys.exit(1)


def file_text(path):
    """A file the program wrote, whose lines must all end in CR LF, with LF line ends."""
    with open(path, "rb") as f:
        data = f.read().decode("utf-8")
    if re.search(r"(?<!\r)\n", data):
        fail(f"a line end without CR in {path}: {data!r}")
    return data.replace("\r\n", "\n")


def dialogue(questions_a, questions_b, a, b, total, product):
    return ("ABY ZAKONCZYC WPROWADZANIE DANYCH, PODAJ ZERA.\n\nPODAJ WIELOMIAN A:\n" + questions_a
            + "PODAJ WIELOMIAN B:\n" + questions_b + "**************************\n\n"
            + f"WIELOMIAN A: {a}\n\nWIELOMIAN B: {b}\n\nWIELOMIAN A+B: {total}\n\n"
            + f"WIELOMIAN A*B: {product}\n\n")


def term(exponent):
    return f"Podaj wykladnik: Podaj wspolczynnik przy x^{exponent}: \n"


EXPONENT = "Podaj wykladnik: "
THREE_X_SQUARED = dialogue(term(2) + term(0), term(0), "(3x^2)", "", "(3x^2)", "")


def expect_equal(what, expected, actual):
    if expected != actual:
        fail(f"{what}:\nexpected {expected!r}\nactual   {actual!r}")


# The cases. Each runs the program once, in a folder of its own for the files it writes.


def NoPauseWithOutputInAFile(wine, program, folder):
    """`wielomiany.exe > out.txt` at a console: nobody would see the pause, so there is none.
    The program ends by itself after the report, and the file holds the dialogue alone."""
    out = os.path.join(folder, "out.txt")
    c = Console(wine, program, stdout=out)
    c.ready_for_keys()
    c.type("2 3 0 0 0 0\r")
    if not c.ends_by_itself():
        fail("it waited with its output in a file")
    expect_equal("exit status", 0, c.status)
    expect_equal("the file", THREE_X_SQUARED, file_text(out))


def EnterTypedAheadDoesNotEndThePause(wine, program, folder):
    """The last zeros and two Enters typed quickly: the second Enter, typed before the pause,
    does not end it; a key pressed after it does."""
    c = Console(wine, program)
    # The console writes a blank at the end of a line as a move of the cursor.
    if not c.wait_until(lambda: EXPONENT.rstrip() in c.text()):
        fail("no question on the screen: " + c.text())
    c.ready_for_keys()
    c.type("2 3 0 0 0 0\r\r")
    if not c.wait_until(lambda: "continue" in c.text()):
        fail("no pause on the screen: " + c.text())
    if "WIELOMIAN A: (3x^2)" not in c.text():
        fail("no report before the pause: " + c.text())
    c.read_for(1.5)
    if not c.running():
        fail("the Enter typed ahead ended the pause")
    c.type("x")
    if not c.ends_by_itself():
        fail("a key pressed in the pause did not end it")
    expect_equal("exit status", 0, c.status)


def RejectedWordQuotedAsTyped(wine, program, folder):
    """Letters typed at the console arrive as typed, whatever the console's code page, and the
    complaint quotes them so: on standard error in a file, as UTF-8."""
    out, err = os.path.join(folder, "out.txt"), os.path.join(folder, "err.txt")
    c = Console(wine, program, stdout=out, stderr=err)
    c.ready_for_keys()
    c.type("żółw x\U0001F642y 2 3 0 0 0 0\r")
    if not c.ends_by_itself():
        fail("it did not end by itself")
    expect_equal("exit status", 0, c.status)
    complaint = "To nie jest liczba calkowita od -2147483648 do 2147483647: "
    expect_equal("standard error", complaint + '"żółw"\n' + complaint + '"x\U0001F642y"\n',
                 file_text(err))
    expect_equal("standard output",
                 dialogue(EXPONENT + EXPONENT + term(2) + term(0), term(0), "(3x^2)", "",
                          "(3x^2)", ""),
                 file_text(out))


def RejectedWordShownAsTypedOnTheConsole(wine, program, folder):
    """The same complaint with standard error on the console: the letters show as typed."""
    out = os.path.join(folder, "out.txt")
    c = Console(wine, program, stdout=out)
    c.ready_for_keys()
    c.type("żółw 2 3 0 0 0 0\r")
    if not c.ends_by_itself():
        fail("it did not end by itself")
    expect_equal("exit status", 0, c.status)
    c.read_for(0.5)
    complaint = 'To nie jest liczba calkowita od -2147483648 do 2147483647: "żółw"'
    if complaint not in c.text():
        fail("no complaint quoting the word as typed on the screen: " + c.text())


CASES = {f.__name__: f for f in (NoPauseWithOutputInAFile, EnterTypedAheadDoesNotEndThePause,
                                 RejectedWordQuotedAsTyped, RejectedWordShownAsTypedOnTheConsole)}

if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in CASES:
        sys.exit(f"usage: {sys.argv[0]} {{{'|'.join(CASES)}}} WINE PROGRAM")
    with tempfile.TemporaryDirectory() as folder:
        try:
            CASES[sys.argv[1]](sys.argv[2], sys.argv[3], folder)
        finally:
            for console in STARTED:
                console.kill()
    print("passed")
