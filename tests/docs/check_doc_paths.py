#!/usr/bin/env python3
"""Fails when README.md or a docs/*.md file names, in backticks or as a relative link, a path of
the tree that does not exist.

  check_doc_paths.py <repository root> [markdown files...]   (default: README.md and docs/*.md)

A word inside backticks is a path of the tree when
  - its first part, before a "/", is an entry at the top of the repository (`docs/tests.md`,
    `tools/datagen`): the path must exist; a placeholder part (<name>, *) matches any name, so at
    least one path must match;
  - or it reads as a path of the tree with a first folder the tree lacks (`projekt_game/src/A.cpp`):
    parts made of a file name's letters, at least two, and it ends in "/", has three parts or more,
    or its last part has an extension. `on/off`, `TGA/JPEG` and a lone folder name (`waves/`, a
    runtime folder such as `override.hq2x/`) are not paths;
  - or it is a plain file name whose extension some file of the tree has (`he.tsv`): a file of
    that name must be somewhere in the tree.
Build outputs are not paths of the tree: a first part "build" or "build-..." (the build folders)
or a placeholder first part (<build>/...) is left alone, and so is the rest of a span from a word
that starts at $HOME or ~ (the user folder's path holds spaces).
"""
import glob
import os
import re
import sys

BUILD_FOLDER = re.compile(r"^build(-[A-Za-z0-9_]+)?$")
PLACEHOLDER = re.compile(r"<[^<>/]*>")
FILE_NAME = re.compile(r"^[A-Za-z0-9_+-][A-Za-z0-9_.+-]*\.([A-Za-z0-9]+)$")
FENCE = re.compile(r"^\s*```")
INLINE = re.compile(r"`([^`\n]+)`")
PATH_PART = re.compile(r"^[A-Za-z0-9_.+*-]+$")
OUTSIDE_TREE = ("$", "~")
LINK = re.compile(r"\]\(([^()\s]+)\)")


def tree_files(root):
    """Every file name of the tree (build folders and .git left out)."""
    names = set()
    for folder, dirs, files in os.walk(root):
        if folder == root:
            dirs[:] = [d for d in dirs if d != ".git" and not BUILD_FOLDER.match(d)]
        names.update(files)
    return names


def top_entries(root):
    return {e for e in os.listdir(root) if e != ".git" and not BUILD_FOLDER.match(e)}


def words_in_backticks(text):
    """(line number, word) for every whitespace-separated word of every inline code span, outside
    fenced blocks."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if fenced:
            continue
        for span in INLINE.findall(line):
            for word in span.split():
                if word.startswith(OUTSIDE_TREE):
                    break
                yield number, word.strip("\"'(),;")


def links(text):
    for number, line in enumerate(text.splitlines(), 1):
        for target in LINK.findall(line):
            if "://" in target or target.startswith(("#", "mailto:")):
                continue
            yield number, target.split("#", 1)[0]


def looks_like_path(word):
    """A word of parts a file name is made of, at least two, that names a folder, a nested entry or a
    file: `a/b/`, `a/b/c`, `a/b.cpp`. Not `on/off` or `TGA/JPEG`."""
    parts = PLACEHOLDER.sub("x", word).rstrip("/").split("/")
    if len(parts) < 2 or not all(PATH_PART.match(p) for p in parts):
        return False
    return word.endswith("/") or len(parts) >= 3 or "." in parts[-1].lstrip(".")


def path_exists(root, word):
    pattern = PLACEHOLDER.sub("*", word).rstrip("/")
    if "*" in pattern:
        return bool(glob.glob(os.path.join(root, pattern)))
    return os.path.exists(os.path.join(root, pattern))


def check(root, markdown_files):
    tops = top_entries(root)
    names = tree_files(root)
    extensions = {n.rsplit(".", 1)[1] for n in names if "." in n.lstrip(".")}
    problems, checked = [], 0
    for md in markdown_files:
        rel = os.path.relpath(md, root)
        with open(md, encoding="utf-8") as f:
            text = f.read()
        for number, word in words_in_backticks(text):
            if word.startswith("./"):
                word = word[2:]
            if "/" in word:
                first = word.split("/", 1)[0]
                if BUILD_FOLDER.match(first) or PLACEHOLDER.fullmatch(first):
                    continue   # build outputs: build/..., <build>/...
                if first not in tops:
                    if looks_like_path(word):
                        problems.append("%s:%d: `%s` names no path of the tree: there is no %s/ at its top"
                                        % (rel, number, word, first))
                        checked += 1
                    continue
                checked += 1
                if not path_exists(root, word):
                    problems.append("%s:%d: `%s` names no path of the tree" % (rel, number, word))
            else:
                m = FILE_NAME.match(word)
                if not m or m.group(1) not in extensions:
                    continue
                checked += 1
                if word not in names:
                    problems.append("%s:%d: `%s` names no file of the tree" % (rel, number, word))
        for number, target in links(text):
            if not target:
                continue
            checked += 1
            if not os.path.exists(os.path.join(os.path.dirname(md), target)):
                problems.append("%s:%d: the link (%s) leads nowhere" % (rel, number, target))
    return problems, checked


def main(argv):
    if len(argv) < 2:
        print("usage: check_doc_paths.py <repository root> [markdown files...]")
        return 2
    root = os.path.abspath(argv[1])
    files = argv[2:] or [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    missing = [f for f in files if not os.path.isfile(f)]
    if missing:
        print("no such file: " + ", ".join(missing))
        return 1
    problems, checked = check(root, files)
    for p in problems:
        print(p)
    if problems:
        print("%d of %d named paths do not exist" % (len(problems), checked))
        return 1
    print("%d named paths in %d files, all present" % (checked, len(files)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
