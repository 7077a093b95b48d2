#!/usr/bin/env python3
"""Checks that every time stamp in the release's artefacts is exactly EPOCH.

Looked at: a Debian package's ar members and the entries of its control and data archives, an
RPM's build time and file times, a zip's entries (their times taken as UTC) and a tarball's
entries. Prints each time stamp that is not EPOCH and exits 1 when there is one.

Usage: release_times.py EPOCH ARTEFACT...
"""
import calendar
import io
import subprocess
import sys
import tarfile
import zipfile


def deb_times(path):
    with open(path, "rb") as package:
        data = package.read()
    if not data.startswith(b"!<arch>\n"):
        raise ValueError(f"{path}: not an ar archive")
    at = 8
    while at < len(data):
        header = data[at:at + 60]
        name = header[0:16].decode().strip()
        size = int(header[48:58].decode())
        yield f"ar member {name}", int(header[16:28].decode())
        member = data[at + 60:at + 60 + size]
        if name.startswith(("control.tar", "data.tar")):
            with tarfile.open(fileobj=io.BytesIO(member)) as archive:
                for entry in archive:
                    yield f"{name}: {entry.name}", entry.mtime
        at += 60 + size + size % 2


def rpm_times(path):
    def query(form):
        return subprocess.run(["rpm", "-qp", "--qf", form, path], check=True,
                              capture_output=True, text=True).stdout.split()
    yield "build time", int(query("%{BUILDTIME}")[0])
    for name, mtime in zip(query("[%{FILENAMES}\n]"), query("[%{FILEMTIMES}\n]")):
        yield name, int(mtime)


def zip_times(path):
    with zipfile.ZipFile(path) as archive:
        for entry in archive.infolist():
            yield entry.filename, calendar.timegm(entry.date_time)


def tar_times(path):
    with tarfile.open(path) as archive:
        for entry in archive:
            yield entry.name, entry.mtime


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    epoch = int(sys.argv[1])
    readers = {".deb": deb_times, ".rpm": rpm_times, ".zip": zip_times, ".tar.gz": tar_times}
    wrong = 0
    for path in sys.argv[2:]:
        reader = next(read for end, read in readers.items() if path.endswith(end))
        for what, stamp in reader(path):
            if stamp != epoch:
                print(f"{path}: {what}: {stamp}, not {epoch}")
                wrong += 1
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
