#!/usr/bin/env python3
"""Prints a deb-src entry beside every Debian archive the machine's own apt sources name, so
`apt-get source` fetches the web build's libraries from the same archive (never a host of our
own choosing). Reads deb822 `.sources` files and one-line `.list` files."""
import glob
import re
import sys

OURS = "playtown-web-src.sources"


def stanzas_822(text):
    for block in re.split(r"\n\s*\n", text):
        fields = {}
        for line in block.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            key, value = line.split(":", 1)
            fields[key.strip().lower()] = value.strip()
        if "deb" in fields.get("types", "").split() and fields.get("enabled", "yes") != "no":
            yield fields


def stanzas_one_line(text):
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        if not words or words[0] != "deb":
            continue
        words = words[1:]
        signed = None
        if words and words[0].startswith("["):
            options = []
            while words:
                options.append(words.pop(0))
                if options[-1].endswith("]"):
                    break
            for option in " ".join(options).strip("[]").split():
                if option.startswith("signed-by="):
                    signed = option.split("=", 1)[1]
        if len(words) < 2:
            continue
        fields = {"uris": words[0], "suites": words[1], "components": " ".join(words[2:])}
        if signed:
            fields["signed-by"] = signed
        yield fields


def main():
    entries = []
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        if not path.endswith(OURS):
            entries += stanzas_822(open(path, encoding="utf-8").read())
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        try:
            entries += stanzas_one_line(open(path, encoding="utf-8").read())
        except FileNotFoundError:
            pass
    # Only Debian's own archives carry the source packages we ask for; other repositories
    # (a vendor's node, say) often have no deb-src and would fail the update.
    entries = [e for e in entries if "debian" in e.get("uris", "")]
    if not entries:
        sys.exit("no Debian archive in the apt sources to take a deb-src entry from")
    out = []
    for e in entries:
        out.append("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s" %
                   (e["uris"], e["suites"], e.get("components", "main")))
        if "signed-by" in e:
            out[-1] += "\nSigned-By: %s" % e["signed-by"]
    print("\n\n".join(out))


main()
