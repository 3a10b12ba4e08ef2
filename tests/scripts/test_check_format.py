"""scripts/check_format.py fails on a program file that the formatter would change, and only on
a program file: a copy of the scripts and of .clang-format in a repository of its own, with one
program file and one test file."""
import os
import shutil
import subprocess
import tempfile

from harness import check, main
from packages import SOURCE

FORMATTED = "int twice(int v) { return 2 * v; }\n"
UNFORMATTED = "int twice( int v )\n{\n  return 2*v;\n}\n"


def repository(program_text, test_text):
    top = tempfile.mkdtemp(prefix="olux-format-")
    os.makedirs(os.path.join(top, "scripts"))
    for f in ("check_format.py", "check_floors.py"):
        shutil.copy(os.path.join(SOURCE, "scripts", f), os.path.join(top, "scripts", f))
    shutil.copy(os.path.join(SOURCE, ".clang-format"), top)
    for path, text in (("core/twice.cpp", program_text), ("tests/core/twice_test.cpp", test_text)):
        os.makedirs(os.path.dirname(os.path.join(top, path)), exist_ok=True)
        with open(os.path.join(top, path), "w") as f:
            f.write(text)
    subprocess.run(["git", "init", "-q", top], check=True)
    subprocess.run(["git", "-C", top, "add", "-A"], check=True)
    return top


def run_check(top, *args):
    return subprocess.run(["python3", os.path.join(top, "scripts", "check_format.py"), *args],
                          capture_output=True, text=True)


def test_a_program_file_the_formatter_would_change_fails():
    top = repository(UNFORMATTED, UNFORMATTED)
    try:
        r = run_check(top)
        check(r.returncode == 1, "a program file not as the formatter writes it fails", r.stdout)
        check("core/twice.cpp" in r.stdout and "tests/" not in r.stdout, "it is named, the test file is not",
              r.stdout)
        check(run_check(top, "--fix").returncode == 0, "--fix formats it")
        with open(os.path.join(top, "core", "twice.cpp")) as f:
            check(f.read() == FORMATTED, "as the style writes it")
        r = run_check(top)
        check(r.returncode == 0, "then the check passes", r.stdout)
    finally:
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    main(test_a_program_file_the_formatter_would_change_fails)
