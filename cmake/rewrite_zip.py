#!/usr/bin/env python3
"""Writes a zip again with nothing in it but its entries' names, contents and Unix modes.

The entries keep their order by name, and all take the one time given (seconds since 1970,
written as that time in UTC); no owner, group, other time or extra field is written, so the
same files make the same zip whoever makes it.

Usage: rewrite_zip.py ZIP EPOCH
"""
import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    path, epoch = sys.argv[1], int(sys.argv[2])
    date_time = time.gmtime(epoch)[:6]
    with zipfile.ZipFile(path) as source:
        entries = [(info.filename, info.external_attr, source.read(info))
                   for info in source.infolist()]
    rewritten = path + ".rewritten"
    with zipfile.ZipFile(rewritten, "w") as target:
        for name, attributes, data in sorted(entries):
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 3  # Unix, so that the modes count
            info.external_attr = attributes
            info.compress_type = zipfile.ZIP_STORED if name.endswith("/") else zipfile.ZIP_DEFLATED
            target.writestr(info, data, compresslevel=9)
    os.replace(rewritten, path)


if __name__ == "__main__":
    main()
