"""./run installs scripts/packages.d/run/, ./test that and scripts/packages.d/test/: the run list
holds what building and running the console need and nothing of the test rig, and what each
brings to an empty system stays within the bound the README gives."""
import os
import re
import shutil

from harness import check, main
from packages import SOURCE, closure, installed_megabytes, owners, package_list, resolved_from_empty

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
    check({"sdl2", "jack"} <= modules, "the build's pkg-config modules read", str(sorted(modules)))
    for module in sorted(modules):
        found = owners(f"*/pkgconfig/{module}.pc")
        check(bool(found & have), f"pkg-config {module} comes with the run list", str(sorted(found)))
    # OpenCV's modules, found by their headers and libraries
    m = re.search(r"foreach\(module ([\w ]+)\)\s*find_library\(OPENCV_", cmake_text())
    opencv = m.group(1).split() if m else []
    check({"core", "videoio"} <= set(opencv), "the build's OpenCV modules read", str(opencv))
    for module in opencv:
        for path in (f"*/opencv4/opencv2/{module}.hpp", f"*/libopencv_{module}.so"):
            found = owners(path)
            check(bool(found & have), f"{path} comes with the run list", str(sorted(found)))
    for lib in ("hpdf", "png", "z", "jpeg", "GL"):
        found = owners(f"*/lib{lib}.so")
        check(bool(found & have), f"lib{lib}.so comes with the run list", str(sorted(found)))
    with open(os.path.join(SOURCE, "scripts", "fonts.cmake")) as f:
        fonts = re.findall(r"=(/usr/share/fonts/\S+?\.ttf)", f.read())
    check(len(fonts) >= 4, "the run folder's fonts read", str(fonts))
    for font in fonts:
        found = owners(font)
        check(bool(found & have), f"{font} comes with the run list", str(sorted(found)))


def readme_bounds():
    with open(os.path.join(SOURCE, "README.md")) as f:
        m = re.search(r"fails above ([\d,]+) MB for `./run` or ([\d,]+) MB for `./test`", f.read())
    check(m is not None, "the README gives the bounds")
    return tuple(int(g.replace(",", "")) for g in m.groups())


def test_what_the_lists_bring_to_an_empty_system():
    run_bound, test_bound = readme_bounds()
    run, test = package_list("run"), package_list("test")
    if resolved_from_empty({"bash"}) is None:
        print("skip: apt has no package lists on this machine (apt-get update)", flush=True)
        return
    for label, roots, bound in (("./run", run, run_bound), ("./test", run | test, test_bound)):
        found = resolved_from_empty(roots)
        check(found is not None and roots <= set(found), f"{label}: apt resolves every package of its lists",
              str(sorted(roots - set(found or {}))))
        size = installed_megabytes(found)
        check(0 < size <= bound, f"{label}: {len(found)} packages, {size:,.0f} MB, within {bound:,} MB")
        # the OpenCV package of every module (and what only it brings) stays out
        whole = {"libopencv-dev", "libopencv-contrib-dev", "libvtk9-dev"} & set(found)
        check(not whole, f"{label}: OpenCV's modules alone, not the whole library", str(sorted(whole)))


if __name__ == "__main__":
    main(test_no_test_package_in_the_run_list, test_the_run_list_has_what_the_build_and_the_console_need,
         test_what_the_lists_bring_to_an_empty_system)
