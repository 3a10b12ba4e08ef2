"""./run installs scripts/packages.d/run/, ./test that and scripts/packages.d/test/: the run list
holds what building and running the console need and nothing of the test rig."""
import os
import re
import shutil

from harness import check, main
from packages import SOURCE, closure, owners, package_list

# The test rig: peers, checkers, frameworks and compilers that only the tests use.
TEST_RIG = {"tshark", "ola", "curl", "iproute2", "clang", "libclang-rt-14-dev", "qpdf", "poppler-utils",
            "xdotool", "imagemagick", "x11-apps", "libgtest-dev", "libgmock-dev", "libbenchmark-dev",
            "jackd2", "python3-rtmidi", "clang-format"}
# Listed for the tests, but the run list's libraries bring it anyway.
BROUGHT_ANYWAY = {"python3"}
# What ./run and the console start, and the package that has it.
PROGRAMS = {"cmake": "cmake", "ninja": "ninja-build", "pkg-config": "pkg-config", "c++": "build-essential",
            "Xvfb": "xvfb", "xmessage": "x11-utils", "xdg-open": "xdg-utils"}


def cmake_text():
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return f.read()


def test_no_test_package_in_the_run_list():
    run, test = package_list("run"), package_list("test")
    check(bool(run) and bool(test), "both lists read", f"run {len(run)}, test {len(test)}")
    check(not (run & test), "no package in both lists", str(sorted(run & test)))
    check(TEST_RIG <= test, "the test rig is in the test list", str(sorted(TEST_RIG - test)))
    brought = closure(run) & (test - BROUGHT_ANYWAY)
    check(not brought, "the run list brings no test package with its dependencies", str(sorted(brought)))


def test_the_run_list_has_what_the_build_and_the_console_need():
    run = package_list("run")
    have = closure(run)
    for program, package in PROGRAMS.items():
        check(package in run, f"{program}: {package} in the run list")
        path = shutil.which(program)
        if path:  # where it is installed, the run list's packages bring it
            found = owners(os.path.realpath(path))
            check(bool(found & have), f"{program} comes with the run list", f"{path}: {sorted(found)}")
    # every pkg-config module, library and font the build takes
    modules = set()
    for m in re.finditer(r"pkg_check_modules\(\s*\w+\s+REQUIRED\s+IMPORTED_TARGET\s+([^)]*)\)", cmake_text()):
        modules.update(m.group(1).split())
    check({"sdl2", "opencv4", "jack"} <= modules, "the build's pkg-config modules read", str(sorted(modules)))
    for module in sorted(modules):
        found = owners(f"*/pkgconfig/{module}.pc")
        check(bool(found & have), f"pkg-config {module} comes with the run list", str(sorted(found)))
    for lib in ("hpdf", "png", "z", "jpeg", "GL"):
        found = owners(f"*/lib{lib}.so")
        check(bool(found & have), f"lib{lib}.so comes with the run list", str(sorted(found)))
    with open(os.path.join(SOURCE, "scripts", "fonts.cmake")) as f:
        fonts = re.findall(r"=(/usr/share/fonts/\S+?\.ttf)", f.read())
    check(len(fonts) >= 4, "the run folder's fonts read", str(fonts))
    for font in fonts:
        found = owners(font)
        check(bool(found & have), f"{font} comes with the run list", str(sorted(found)))


if __name__ == "__main__":
    main(test_no_test_package_in_the_run_list, test_the_run_list_has_what_the_build_and_the_console_need)
