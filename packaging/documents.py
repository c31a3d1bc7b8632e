#!/usr/bin/env python3
"""The package's documents, written from their sources:

    documents.py changelog METAINFO MAINTAINER OUT
        The Debian changelog of the releases the AppStream file describes, newest first: each release's notes as
        its entries, its date as the entry's (noon, UTC).
    documents.py copyright HEAD OUT [NAME=FILE ...]
        HEAD, then the copyright and licence of each face the program carries in its resources: NAME's text from
        FILE (the Debian package's copyright file, or the npm package's LICENSE).
"""

import datetime
import email.utils
import sys
import textwrap
import xml.etree.ElementTree as ElementTree


def plain(element):
    return " ".join("".join(element.itertext()).split())


def release_entries(release):
    """The notes as (text, level) pairs: a paragraph at the first level, a list's items under the paragraph before
    them, or at the first level without one."""
    description = release.find("description")
    if description is None:
        raise SystemExit(f"release {release.get('version')}: no notes")
    entries = []
    for child in description:
        if child.tag == "p":
            entries.append((plain(child), 0))
        elif child.tag in ("ul", "ol"):
            level = 1 if entries and entries[-1][1] == 0 else 0
            entries.extend((plain(item), level) for item in child.findall("li"))
    return entries


def changelog(metainfo, maintainer):
    root = ElementTree.parse(metainfo).getroot()
    package = "orvanel"
    out = []
    for release in root.find("releases").findall("release"):
        version = release.get("version")
        day = datetime.date.fromisoformat(release.get("date"))
        stamp = datetime.datetime(day.year, day.month, day.day, 12, tzinfo=datetime.timezone.utc)
        out.append(f"{package} ({version}) unstable; urgency=medium\n\n")
        for entry, level in release_entries(release):
            mark, indent = ("  * ", "    ") if level == 0 else ("    - ", "      ")
            lines = textwrap.wrap(entry, width=78 - len(indent), break_long_words=False, break_on_hyphens=False)
            out.append(mark + ("\n" + indent).join(lines) + "\n")
        out.append(f"\n -- {maintainer}  {email.utils.format_datetime(stamp)}\n\n")
    return "".join(out).rstrip("\n") + "\n"


def copyright_file(head, parts):
    with open(head, encoding="utf-8") as source:
        out = [source.read().rstrip("\n") + "\n"]
    for part in parts:
        name, _, path = part.partition("=")
        with open(path, encoding="utf-8") as source:
            text = source.read().rstrip("\n")
        rule = "-" * 78
        out.append(f"\n{rule}\n{name}\n{rule}\n\n{text}\n")
    return "".join(out)


def main():
    if len(sys.argv) >= 5 and sys.argv[1] == "changelog":
        text = changelog(sys.argv[2], sys.argv[3])
        target = sys.argv[4]
    elif len(sys.argv) >= 4 and sys.argv[1] == "copyright":
        text = copyright_file(sys.argv[2], sys.argv[4:])
        target = sys.argv[3]
    else:
        raise SystemExit(__doc__)
    with open(target, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
