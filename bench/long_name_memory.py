#!/usr/bin/env python3
"""Memory of a session with one very long name, beside the name's own size.

The session adds an employee whose first name is SIZE megabytes (default 100) to the Sales
category, searches for it and shows the report: the name is read twice, kept once, and
written twice. Reports the peak resident size (VmHWM) and the resident size once the report
has been written (VmRSS, with the program waiting for more input), each in MiB and as a
multiple of the name. The register must hold the name once and each line leaves in one
write, so about twice the name is the floor.

Usage: long_name_memory.py BUILD_DIR [SIZE_MB]
"""
import os
import subprocess
import sys
import time


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} in /proc/{pid}/status")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[-1])
    program = os.path.join(sys.argv[1], "console", "carrowick")
    size = int(float(sys.argv[2] if len(sys.argv) == 3 else 100) * 2**20)
    name = b"x" * size
    session = b"3\n1\n" + name + b"\nLee\n3\n" + name + b"\nLee\n5\n"
    run = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    run.stdin.write(session)
    run.stdin.flush()
    # The report's last line ends with the category menu's prompt after it.
    expected_tail = b"x Lee | 0 | 0\n"
    seen = b""
    while True:
        chunk = run.stdout.read1(1 << 20)
        if not chunk:
            sys.exit("the program ended before its report")
        seen = (seen + chunk)[-4096:]
        if expected_tail in seen and seen.endswith(b"choice: "):
            break
    time.sleep(0.2)
    peak = status_kib(run.pid, "VmHWM")
    after = status_kib(run.pid, "VmRSS")
    run.stdin.write(b"0\n0\n")
    run.stdin.close()
    run.stdout.read()
    run.wait()
    mib = size / 2**20
    print(f"name {mib:.0f} MiB: peak resident {peak / 1024:.0f} MiB ({peak * 1024 / size:.2f}x), "
          f"resident after the report {after / 1024:.0f} MiB ({after * 1024 / size:.2f}x)")


if __name__ == "__main__":
    main()
