#!/usr/bin/env python3
"""A change of the installation's static configuration reaches the game's folder with the next build.

  check_copy_beside.py <repository root> <build folder> <generator> <make program>

- The build folder's own graph (Ninja only; read, never built): the copy beside the game is a step
  of its own whose input is data/KR7Vindledemo.cfg.static, and the default build reaches it. A copy
  made when the game links has no such step, so an edit of the file alone left the old copy.
- The rule that makes that step (cmake/QelCopyBeside.cmake), in a scratch project: a file changed
  after a build is copied again by the next build, with nothing else changed.
"""
import os
import subprocess
import sys
import tempfile

STATIC = "KR7Vindledemo.cfg.static"


def run(*command, cwd=None):
    done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return done.returncode, done.stdout


def query_inputs(ninja, build, target):
    """The direct inputs of the step that makes <target>, as absolute paths; None when no step does."""
    status, out = run(ninja, "-C", build, "-t", "query", target)
    if status != 0:
        return None
    inputs, section = [], None
    for line in out.splitlines()[1:]:
        text = line.strip()
        if text.startswith("input:"):
            section = "input"
        elif text.startswith("outputs:"):
            section = "outputs"
        elif section == "input" and text and not text.startswith("|"):
            inputs.append(os.path.realpath(os.path.join(build, text)))
    return inputs


def check_build_graph(root, build, ninja):
    problems = []
    copied = os.path.join("bin", STATIC)
    inputs = query_inputs(ninja, build, copied)
    source = os.path.realpath(os.path.join(root, "data", STATIC))
    if inputs is None:
        problems.append("no build step makes %s: it is copied only when the game links" % copied)
    elif source not in inputs:
        problems.append("the step that makes %s does not read %s (it reads %s)" % (copied, source, inputs))
    # The default build runs that step: its command is among the commands of "all".
    status, own = run(ninja, "-C", build, "-t", "commands", "-s", copied)
    status_all, everything = run(ninja, "-C", build, "-t", "commands", "all")
    if inputs is not None and (status != 0 or status_all != 0 or own.strip() not in everything.splitlines()):
        problems.append("the default build does not make %s" % copied)
    return problems


def check_rule(root, generator, make_program):
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        source, build = os.path.join(scratch, "src"), os.path.join(scratch, "build")
        os.makedirs(os.path.join(source, "data"))
        with open(os.path.join(source, "CMakeLists.txt"), "w") as f:
            f.write("cmake_minimum_required(VERSION 3.18)\nproject(copybeside NONE)\n"
                    "include(%s)\n" % os.path.join(root, "cmake", "QelCopyBeside.cmake") +
                    "qel_copy_beside(copied ${CMAKE_SOURCE_DIR}/data/%s ${CMAKE_BINARY_DIR}/bin)\n" % STATIC)
        original = os.path.join(source, "data", STATIC)
        copy = os.path.join(build, "bin", STATIC)
        configure = ["cmake", "-S", source, "-B", build, "-G", generator]
        if make_program:
            configure.append("-DCMAKE_MAKE_PROGRAM=" + make_program)
        status, out = run(*configure)
        if status != 0:
            return ["the scratch project did not configure:\n" + out]
        # The first build, then the player's edit alone (stamped later than the copy, whatever the
        # file system's clock grain), then a build after each.
        for text in ("[Graphics]\nhq2x=1\n", "[Graphics]\nhq2x=2\n"):
            with open(original, "w") as f:
                f.write(text)
            if os.path.exists(copy):
                later = os.stat(copy).st_mtime + 2
                os.utime(original, (later, later))
            status, out = run("cmake", "--build", build)
            if status != 0:
                return ["the scratch project did not build:\n" + out]
            held = open(copy).read() if os.path.exists(copy) else None
            if held != text:
                problems.append("after a build the copy holds %r, the file %r" % (held, text))
    return problems


def main(argv):
    if len(argv) != 5:
        print(__doc__)
        return 2
    root, build, generator, make_program = (os.path.abspath(argv[1]), os.path.abspath(argv[2]), argv[3], argv[4])
    problems = []
    if generator == "Ninja":
        problems += check_build_graph(root, build, make_program)
    else:
        print("the build folder's graph is read with Ninja only; %s leaves that part out" % generator)
    problems += check_rule(root, generator, make_program)
    for p in problems:
        print("FAIL: " + p)
    if not problems:
        print("the static configuration is copied whenever it changes")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
