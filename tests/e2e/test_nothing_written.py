"""Nothing written: a whole session under strace (lookup, chart, print, info, mail link, link, tray
commands, exit), failing on any file the program opens for writing, creates, renames or removes,
beyond what the desktop's own services do inside the program's process."""

import os
import re
from collections import Counter

from desktop import check, click_rect, tray_icons, wait_for
from skyfolio_e2e import FLIGHT_TITLE, MAIN_TITLE, Scenario, choose_chart, look_up, printed, queue_empty, tray_menu

CACHE = os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache"))
TMP = os.environ.get("TMPDIR", "/tmp")

# What the platform's services write from inside the program's process: (path pattern, what it is,
# whether the file must be removed again before the program ends).
ALLOWED = [
    # Qt's print support goes through libcups, which links the printer's PPD file into the temporary
    # folder to read its page sizes (cupsGetPPD3) and writes the print job there before it hands it
    # to the server (cupsTempFd); it removes both at once.
    (re.escape(TMP) + r"/[0-9a-f]{13}", "libcups temporary file", True),
    # fontconfig rewrites its cache when the fonts are newer than it (not needed on this machine
    # image, whose caches are built when the fonts are installed).
    (re.escape(CACHE) + r"/fontconfig/.*", "fontconfig cache", False),
    # A process started for the mail link gets the null device as its input and output.
    (r"/dev/null", "null device", False),
]

WRITE_FLAGS = re.compile(r"\bO_(WRONLY|RDWR|CREAT|TRUNC)\b")
CHANGING_CALLS = {"creat", "mkdir", "mkdirat", "rename", "renameat", "renameat2", "unlink", "unlinkat", "rmdir",
                  "link", "linkat", "symlink", "symlinkat", "mknod", "mknodat", "truncate", "chmod", "fchmodat",
                  "chown", "lchown", "fchownat", "utime", "utimes", "utimensat", "futimesat", "setxattr",
                  "lsetxattr", "removexattr", "lremovexattr"}
OPEN_CALLS = {"open", "openat", "openat2"}
FORK_CALLS = {"clone", "clone3", "fork", "vfork"}
CALL = re.compile(r"^(\w+)\((.*)\)\s+=\s+(-?\d+)")
STRING = re.compile(r'(?:(\d+)<([^>]*)>, )?"((?:[^"\\]|\\.)*)"')


def paths(pid_cwd, arguments):
    """The absolute paths named by a call's arguments (strace -y shows directory descriptors)."""
    found = []
    for m in STRING.finditer(arguments):
        directory, path = m.group(2), m.group(3)
        if not path.startswith("/"):
            path = os.path.join(directory or pid_cwd, path)
        found.append(os.path.normpath(path))
    return found


def calls(log):
    """(pid, call, arguments, result) of every successful call, unfinished ones joined again."""
    pending, out = {}, []
    for line in log.splitlines():
        pid, _, rest = line.partition(" ")
        rest = rest.strip()
        if rest.endswith("<unfinished ...>"):
            pending[pid] = rest[: -len("<unfinished ...>")]
            continue
        resumed = re.match(r"<\.\.\. \w+ resumed>(.*)", rest)
        if resumed:
            rest = pending.pop(pid, "") + resumed.group(1)
        call = CALL.match(rest)
        if call and int(call.group(3)) >= 0:
            out.append((int(pid), call.group(1), call.group(2), int(call.group(3))))
    return out


def writes(log, program_file):
    """(process image, call, paths) of every successful call that writes. A process runs the
    program file until it executes another one; a new process runs what its parent ran."""
    traced = calls(log)
    parent = {result: pid for pid, name, _, result in traced if name in FORK_CALLS}
    image, cwd, found = {}, {}, []

    def inherited(table, pid, default):
        while pid not in table and pid in parent:
            pid = parent[pid]
        return table.get(pid, default)

    for pid, name, arguments, _ in traced:
        named = paths(inherited(cwd, pid, "/"), arguments)
        if name == "execve":
            image[pid] = os.path.realpath(named[0])
        elif name == "chdir":
            cwd[pid] = named[0]
        elif name in CHANGING_CALLS or (name in OPEN_CALLS and WRITE_FLAGS.search(arguments)):
            found.append((inherited(image, pid, program_file), name, named))
    return found


with Scenario("7-nothing-written") as s:
    installation = s.install()
    log = os.path.join(s.screens, "strace.log")
    trace = ("strace", "-f", "-qq", "-y", "-s", "1024", "-e", "trace=%file,%process", "-o", log)
    earlier = s.collect_printouts()
    p = s.start(installation, wrapper=trace)
    s.step("started", "under strace")

    look_up(p, "lszh")
    p.find("push button", "Print").press()
    wait_for("the page printed", lambda: printed() - earlier, timeout=30)
    wait_for("the print queue to empty", queue_empty, timeout=30)
    choose_chart(p, "AERODROME CHART")
    choose_chart(p, "OBSTACLE CHART")
    s.step("looked-up-printed-chart", "LSZH looked up, printed, a chart and a missing chart chosen")

    p.find("push button", "Info").press()
    mail_log = os.path.join(s.desktop, "mailto.log")
    before = os.path.getsize(mail_log) if os.path.exists(mail_log) else 0
    wait_for("the e-mail label", lambda: [n for n in p.nodes() if n.role == "label" and "@" in n.name])[0].click()
    wait_for("the mail handler", lambda: os.path.exists(mail_log) and os.path.getsize(mail_log) > before)
    s.step("mail-link", "the mail handler got the link")

    def link():
        p.find("push button", "Link to FS").press()
        window = p.mapped_window(FLIGHT_TITLE)
        return window, wait_for("the tray icon", tray_icons)[0]

    flight, icon = link()
    click_rect(flight.title_buttons()[0])
    wait_for("the window minimised to the tray", lambda: not flight.mapped())
    tray_menu(p, icon, "Restore")
    wait_for("the restored window", flight.mapped)
    tray_menu(p, icon, "Another Procedure")
    p.mapped_window(MAIN_TITLE)
    flight, icon = link()
    tray_menu(p, icon, "New Airport")
    p.mapped_window(MAIN_TITLE)
    s.step("tray-commands", "Link, minimise, Restore, Another Procedure, Link, New Airport")

    look_up(p, "lirf")
    choose_chart(p, "SID PROCEDURES")
    flight, icon = link()
    tray_menu(p, icon, "Exit")
    p.alert()[2]["Yes"].press()
    check(p.ended() == 0, "the program did not end with status 0")
    s.step("exited", "LIRF, SID chart, Link, Exit: the program ended")

    program_file = os.path.realpath(os.path.join(installation.program_dir, "skyfolio"))
    with open(log) as f:
        found = writes(f.read(), program_file)
    unexplained, temporary, removed, seen = [], set(), set(), Counter()
    for who, call, named in found:
        # What a call changes: a new link, not its target; both names of a rename.
        changed = named[-1:] if call in ("symlink", "symlinkat") else named if "link" in call or "rename" in call \
            else named[:1]
        rule = next((r for r in ALLOWED if all(re.fullmatch(r[0], n) for n in changed)), None)
        mine = who == program_file
        seen[(os.path.basename(who), call, rule[1] if rule else "NOT ALLOWED" if mine else "another program")] += 1
        if mine and not rule:
            unexplained.append((call, changed))
        if mine and rule and rule[2]:
            (removed if call in ("unlink", "unlinkat") else temporary).update(changed)
    for (who, call, why), count in sorted(seen.items()):
        print(f"  {who}: {count} x {call} ({why})")
    s.step("checked", f"{len(found)} writing calls in {log}")
    check(not [n for _, _, named in found for n in named if n.startswith(installation.root)],
          "something was written into the program's folder")
    check(not unexplained, f"the program wrote {len(unexplained)} files: {unexplained}")
    check(temporary <= removed, f"temporary files left behind: {sorted(temporary - removed)}")
    check(temporary, "the print system's temporary files were not seen: is strace tracing the program?")
