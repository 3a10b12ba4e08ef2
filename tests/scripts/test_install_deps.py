"""scripts/install-deps.sh on a machine that lacks a package, as a user: without sudo it names
the packages and the command that installs them and fails; where sudo asks for a password it
says so before sudo asks; where sudo needs none it installs. apt-get, sudo and id are
stand-ins on a PATH of their own; dpkg-query is the machine's."""
import os
import shutil
import subprocess
import tempfile

from harness import check, main
from packages import SOURCE

ABSENT = "olux-absent-package"
TOOLS = ["bash", "env", "cat", "sed", "tr", "grep", "sort", "dirname", "dpkg-query", "head", "basename", "true"]


def rig(tmp, sudo=None, services=()):
    """A copy of the installer whose run list holds a package that no machine has."""
    scripts = os.path.join(tmp, "scripts")
    os.makedirs(os.path.join(scripts, "packages.d", "run"))
    shutil.copy(os.path.join(SOURCE, "scripts", "install-deps.sh"), scripts)
    with open(os.path.join(scripts, "packages.d", "run", "x.txt"), "w") as f:
        f.write(f"# one present, one absent\nbash\n{ABSENT}\n")
    bin_dir = os.path.join(tmp, "bin")
    os.makedirs(bin_dir)
    for tool in TOOLS:
        os.symlink(shutil.which(tool), os.path.join(bin_dir, tool))
    stubs = {"id": "#!/bin/sh\necho 1000\n",
             "apt-get": "#!/bin/sh\necho \"apt-get $*\" >> \"$OLUX_CALLS\"\n",
             "debconf-set-selections": "#!/bin/sh\ncat > /dev/null\n"}
    if sudo is not None:
        stubs["sudo"] = sudo
    if services:  # the absent package, once installed, ships these
        os.remove(os.path.join(bin_dir, "dpkg-query"))
        listing = "\\n".join(services)
        stubs["dpkg-query"] = (f"#!/bin/sh\n[ \"$1\" = -L ] && [ \"$2\" = {ABSENT} ] && {{ printf '{listing}\\n'; exit 0; }}\n"
                               f"exec {shutil.which('dpkg-query')} \"$@\"\n")
        for tool in ("update-rc.d", "service", "deb-systemd-helper", "systemctl"):
            stubs[tool] = f"#!/bin/sh\necho \"{tool} $*\" >> \"$OLUX_CALLS\"\n"
    for name, text in stubs.items():
        with open(os.path.join(bin_dir, name), "w") as f:
            f.write(text)
        os.chmod(os.path.join(bin_dir, name), 0o755)
    return os.path.join(scripts, "install-deps.sh"), bin_dir


def install(tmp, sudo=None, services=()):
    script, bin_dir = rig(tmp, sudo, services)
    calls = os.path.join(tmp, "calls.txt")
    env = {"PATH": bin_dir, "HOME": tmp, "OLUX_CALLS": calls}
    r = subprocess.run([script, "run"], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                       timeout=60)
    return r, open(calls).read() if os.path.exists(calls) else ""


# sudo that asks a password: refuses -n, says it asked otherwise
ASKING = "#!/bin/sh\n[ \"$1\" = -n ] && exit 1\necho SUDO-ASKED\nexit 1\n"
# sudo that needs none: runs the command
FREE = "#!/bin/sh\n[ \"$1\" = -n ] && shift\nexec \"$@\"\n"
COMMAND = f"apt-get install --no-install-recommends {ABSENT}"
# sudo as a user meets it with no password remembered: every call but -n asks (the prompt is
# counted in the calls); one refuses after its prompt, the other then runs the command
PROMPT = "#!/bin/sh\n[ \"$1\" = -n ] && exit 1\necho sudo-prompt >> \"$OLUX_CALLS\"\necho \"[sudo] password for olux:\"\n"
REFUSING = PROMPT + "echo \"olux is not in the sudoers file.\"\nexit 1\n"
ASKING_EACH_CALL = PROMPT + "exec \"$@\"\n"


def test_without_sudo_the_command_is_named():
    with tempfile.TemporaryDirectory() as tmp:
        r, calls = install(tmp)
        check(r.returncode not in (0, 127), "fails, and not as a command not found", f"{r.returncode}: {r.stdout}")
        check(ABSENT in r.stdout and "bash" not in r.stdout.replace("./run", ""), "names the missing package alone",
              r.stdout)
        check(COMMAND in r.stdout, "names the command that installs it", r.stdout)
        check("not found" not in r.stdout and calls == "", "nothing tried", r.stdout + calls)


def test_sudo_that_asks_a_password_is_announced():
    with tempfile.TemporaryDirectory() as tmp:
        r, _ = install(tmp, ASKING)
        check(r.returncode != 0, "fails when sudo refuses", r.stdout)
        said = r.stdout.find("password")
        asked = r.stdout.find("SUDO-ASKED")
        check(0 <= said < asked, "says sudo asks for the password before it asks", r.stdout)
        check(COMMAND in r.stdout, "and the command to run as root", r.stdout)


def test_sudo_asks_once_and_a_refusal_ends_with_the_root_command():
    with tempfile.TemporaryDirectory() as tmp:
        r, calls = install(tmp, REFUSING)
        check(r.returncode != 0, "fails when sudo refuses", r.stdout)
        check(calls.count("sudo-prompt") == 1, "one password prompt", calls)
        check("Installing" not in r.stdout, "nothing said to be installing", r.stdout)
        check("apt-get" not in calls, "nothing tried", calls)
        refused = r.stdout.find("not in the sudoers file")
        check(0 <= refused < r.stdout.rfind(COMMAND), "after the refusal, the command to run as root", r.stdout)
    with tempfile.TemporaryDirectory() as tmp:
        r, calls = install(tmp, ASKING_EACH_CALL, ["/etc/init.d/olux-daemon"])
        check(r.returncode == 0, "installed once the password is given", r.stdout)
        check(calls.count("sudo-prompt") == 1, "with one password prompt, the services included", calls)
        check(f"--no-install-recommends {ABSENT}" in calls and "service olux-daemon stop" in calls,
              "apt-get installs and the service is stopped", calls)
        check(r.stdout.find("password for") < r.stdout.find("Installing"), "Installing said once sudo let us in",
              r.stdout)


def test_sudo_without_a_password_installs():
    with tempfile.TemporaryDirectory() as tmp:
        r, calls = install(tmp, FREE)
        check(r.returncode == 0, "installed", r.stdout)
        check("password" not in r.stdout, "no password announced", r.stdout)
        check(f"--no-install-recommends {ABSENT}" in calls, "apt-get installs the missing package", calls)


def test_an_installed_service_is_stopped_and_not_started_at_boot():
    with tempfile.TemporaryDirectory() as tmp:
        r, calls = install(tmp, FREE, ["/etc/init.d/olux-daemon", "/lib/systemd/system/olux-web.service",
                                       "/usr/share/doc/olux/README"])
        check(r.returncode == 0, "installed", r.stdout)
        lines = calls.splitlines()
        for wanted in ("update-rc.d olux-daemon disable", "service olux-daemon stop",
                       "deb-systemd-helper disable olux-web.service", "systemctl stop olux-web.service"):
            check(wanted in lines, wanted, calls)
        check(lines.index("update-rc.d olux-daemon disable") > lines.index(next(l for l in lines if "install" in l)),
              "after the installation", calls)


if __name__ == "__main__":
    main(test_without_sudo_the_command_is_named, test_sudo_that_asks_a_password_is_announced,
         test_sudo_asks_once_and_a_refusal_ends_with_the_root_command, test_sudo_without_a_password_installs, test_an_installed_service_is_stopped_and_not_started_at_boot)
