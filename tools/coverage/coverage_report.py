#!/usr/bin/env python3
"""Lines of the source folder run in a gcov-instrumented build, per folder.

usage: coverage_report.py BUILD_DIR SOURCE_FOLDER [DETAILS_FILE]

Reads the engine's and the demo program's objects (their .gcno notes, with the .gcda counts
of the run when there are any), so code the run never reached counts as unrun, and lines of
headers count once whichever object holds them. DETAILS_FILE gets each file's figures and the
functions that never ran.
"""
import json
import os
import subprocess
import sys
from collections import defaultdict

# The objects whose lines are the demo's own code: the engine and the program.
TARGETS = ("engine.dir", "quenmara.dir")


def notes(build):
    for target in TARGETS:
        top = os.path.join(os.path.realpath(build), "CMakeFiles", target)
        for root, _, files in os.walk(top):
            for f in sorted(files):
                if f.endswith(".gcno"):
                    yield os.path.join(root, f)


def gcov_json(note):
    out = subprocess.run(["gcov", "-t", "-j", note], capture_output=True, text=True, check=True,
                         cwd=os.path.dirname(note)).stdout
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("{"):
            yield json.loads(line)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    build, source = sys.argv[1], os.path.realpath(sys.argv[2])
    details = sys.argv[3] if len(sys.argv) == 4 else None
    lines = defaultdict(dict)        # file -> line -> run
    functions = defaultdict(dict)    # file -> name -> run
    for note in notes(build):
        for doc in gcov_json(note):
            for f in doc["files"]:
                path = os.path.realpath(f["file"])
                if not path.startswith(source + os.sep):
                    continue
                rel = os.path.relpath(path, os.path.dirname(source))
                for l in f["lines"]:
                    n = l["line_number"]
                    lines[rel][n] = lines[rel].get(n, False) or l["count"] > 0
                for fn in f["functions"]:
                    name = fn["demangled_name"]
                    functions[rel][name] = functions[rel].get(name, False) or fn["execution_count"] > 0
    folders = defaultdict(lambda: [0, 0])
    for rel, ls in lines.items():
        folder = folders[os.path.dirname(rel)]
        folder[0] += sum(ls.values())
        folder[1] += len(ls)
    print("%-16s %8s %8s %7s" % ("folder", "run", "lines", "run %"))
    run_all = total_all = 0
    for name in sorted(folders):
        run, total = folders[name]
        run_all += run
        total_all += total
        print("%-16s %8d %8d %6.1f%%" % (name, run, total, 100.0 * run / total if total else 0.0))
    print("%-16s %8d %8d %6.1f%%" % ("all", run_all, total_all, 100.0 * run_all / total_all if total_all else 0.0))
    if details:
        with open(details, "w") as out:
            for rel in sorted(lines):
                ls = lines[rel]
                out.write("%s: %d of %d lines run\n" % (rel, sum(ls.values()), len(ls)))
                for name in sorted(n for n, ran in functions[rel].items() if not ran):
                    out.write("    never run: %s\n" % name)
        print("per file, with the functions never run:", details)


if __name__ == "__main__":
    main()
