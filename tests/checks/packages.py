#!/usr/bin/env python3
"""Every Debian package the build and the tests use is one the set-up installs:
python3 packages.py BUILD_DIR SETUP_SH TESTS_DIR SCRIPTS_DIR.

What the build used is read from CMake's cache in BUILD_DIR (the compilers, the CMake packages
found, the libraries and include folders of pkg-config's modules: every absolute path outside
the source and build trees, every header compiled and every library linked); what the tests use, from the programs they call: the names the
test scripts look up (shutil.which("..."), command -v ...), the first word of the argument lists
they run (["xdotool", ...]) and the program names of CMake's tests, as far as they are programs
on PATH, the runtimes clang links into the fuzz targets, and the few files named in EXTRA. `dpkg -S` names each file's package, which must be in
the set-up's test list (scripts/setup.sh --list test), a dependency of one there (Depends and
Pre-Depends, followed through alternatives and virtual packages), or part of every Debian system
(Essential, and apt). It fails for one that is not: a package a developer's machine has from
elsewhere, which a fresh machine would lack. A file no package owns (a tool of one's own in
/usr/local) is named in one line and does not count."""

import glob
import os
import re
import shutil
import subprocess
import sys

SKIP = 77
# Files the tests use that no program name leads to: the portal's services, and the D-Bus and
# GLib bindings of the system's Python that the tests' portal backend imports.
EXTRA = ["/usr/libexec/xdg-desktop-portal", "/usr/libexec/xdg-desktop-portal-wlr",
         "/usr/libexec/xdg-desktop-portal-gtk", "/usr/bin/python3"]
PYTHON_MODULES = ["dbus", "gi"]
# The fonts of the program's own language (the program asks for them by name).
FONTS = ["IPAGothic", "IPAPGothic"]
CACHE_KEY = re.compile(r"(_DIR|_COMPILER|_EXECUTABLE)$|^TINTORA_")
PATH_RE = re.compile(r"(?<![\w.-])(/(?:usr|lib|lib64|bin|sbin|etc|opt)/[^;\s\"']*)")


def build_paths(build, source_dirs):
    """What the build used: CMake's compilers, tools and packages found (the cache's *_DIR,
    *_COMPILER and *_EXECUTABLE entries; others, such as CTest's dashboard tools, are found but
    never used), every header the compiler read (the .o.d files) and every library linked
    (link.txt)."""
    values = []
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8", errors="replace") as f:
        for line in f:
            key, sep, value = line.partition("=")
            if sep and CACHE_KEY.search(key.split(":")[0]):
                values.append(value)
    for pattern in ("**/*.o.d", "**/link.txt"):
        for path in glob.glob(os.path.join(build, pattern), recursive=True):
            with open(path, encoding="utf-8", errors="replace") as f:
                values.append(f.read())
    paths = set()
    for value in values:
        for p in PATH_RE.findall(value):
            p = p.rstrip("/:")
            if any(p == d or p.startswith(d + "/") for d in source_dirs):
                continue
            if os.path.exists(p):
                paths.add(p)
    return paths


def called_programs(tests_dir, scripts_dir):
    """Program names the tests and scripts run, as far as PATH has them."""
    names = set()
    files = glob.glob(os.path.join(tests_dir, "**", "*.py"), recursive=True)
    files += glob.glob(os.path.join(tests_dir, "**", "CMakeLists.txt"), recursive=True)
    # The scripts of the suite (the clean-room run's own tools are the host's, not the suite's).
    files += [p for p in glob.glob(os.path.join(scripts_dir, "*.sh"))
              if os.path.basename(p) != "test-fresh.sh"]
    files += [os.path.join(os.path.dirname(tests_dir), "packaging", "CMakeLists.txt")]
    patterns = [r"which\(\s*\"([\w.+-]+)\"",
                r"(?:run|Popen|check_output|call|start|run_tool|spawn)\((?:\s*\"[\w-]+\"\s*,)?"
                r"\s*\[\s*\"([\w.+-]+)\"",
                r"command -v ([\w.+-]+)", r"tintora_add_package_check\(\w+ ([\w.+-]+)",
                r"need = \[([^\]]*)\]", r"REQUIRED_TOOLS = \(([^)]*)\)"]
    for path in files:
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for pattern in patterns:
            for m in re.finditer(pattern, text, re.M):
                for name in re.findall(r"[\w.+-]+", m.group(1)):
                    names.add(name)
    found = {}
    for name in sorted(names):
        if name.startswith(("-", ".")) or name in ("sh", "bash", "env"):
            continue
        where = shutil.which(name)
        if where:
            found[name] = where
    return found


def fuzz_runtimes():
    """The runtimes clang links into the fuzz targets (-fsanitize=fuzzer,address,undefined),
    which no build tree names; those missing too."""
    if not shutil.which("clang++"):
        return [], []
    done = subprocess.run(["clang++", "--print-runtime-dir"], capture_output=True, text=True)
    folder = done.stdout.strip()
    arch = os.uname().machine
    paths = [os.path.join(folder, "libclang_rt.%s-%s.a" % (name, arch))
             for name in ("fuzzer", "asan", "ubsan_standalone")]
    return [p for p in paths if os.path.exists(p)], [p for p in paths if not os.path.exists(p)]


def module_paths():
    code = "import %s\n" % ", ".join(PYTHON_MODULES) + \
        "".join("print(%s.__file__)\n" % m for m in PYTHON_MODULES)
    done = subprocess.run(["/usr/bin/python3", "-c", code], capture_output=True, text=True)
    if done.returncode != 0:
        return [], "the system's Python lacks %s" % ", ".join(PYTHON_MODULES)
    return done.stdout.split(), None


def font_paths():
    if not shutil.which("fc-match"):
        return []
    out = []
    for font in FONTS:
        done = subprocess.run(["fc-match", "-f", "%{family}\t%{file}", font], capture_output=True,
                              text=True)
        family, _, path = done.stdout.partition("\t")
        if font in family.split(","):
            out.append(path)
    return out


def owners(paths):
    """path -> the set of packages that own it (tried as given, resolved, and without the
    /usr of a merged /usr); paths no package owns are left out."""
    def candidates(p):
        seen = []
        for q in (p, os.path.realpath(p)):
            for r in (q, re.sub(r"^/usr(/(?:lib|lib64|bin|sbin)/)", r"\1", q)):
                if r not in seen:
                    seen.append(r)
        return seen
    tried = {p: candidates(p) for p in paths}
    every = sorted({c for cs in tried.values() for c in cs})
    owned = {}
    for i in range(0, len(every), 200):
        done = subprocess.run(["dpkg-query", "-S"] + every[i:i + 200], capture_output=True,
                              text=True, env=dict(os.environ, LC_ALL="C"))
        for line in done.stdout.splitlines():
            if line.startswith("diversion "):
                continue
            pkgs, sep, path = line.partition(": ")
            if sep:
                owned.setdefault(path, set()).update(p.strip().split(":")[0]
                                                     for p in pkgs.split(","))
    result = {}
    for p, cs in tried.items():
        for c in cs:
            if c in owned:
                result[p] = owned[c]
                break
    return result


def installed_closure(roots):
    """The installed packages reached from roots through Depends and Pre-Depends, with every
    Essential package and apt (the base of any Debian system) among the roots."""
    fmt = "${Package}\t${db:Status-Abbrev}\t${Essential}\t${Provides}\t${Depends}, ${Pre-Depends}\n"
    done = subprocess.run(["dpkg-query", "-W", "-f", fmt], capture_output=True, text=True,
                          check=True)
    deps, installed, provides, base = {}, set(), {}, {"apt"}
    for line in done.stdout.splitlines():
        name, status, essential, prov, dep = (line.split("\t") + [""] * 5)[:5]
        if not status.startswith("ii"):
            continue
        installed.add(name)
        deps[name] = dep
        if essential == "yes":
            base.add(name)
        for p in prov.split(","):
            p = p.strip().split(" ")[0].split(":")[0]
            if p:
                provides.setdefault(p, set()).add(name)
    reached = set()
    todo = [r for r in set(roots) | base if r in installed]
    while todo:
        name = todo.pop()
        if name in reached:
            continue
        reached.add(name)
        for group in deps.get(name, "").split(","):
            for alt in group.split("|"):
                alt = alt.strip().split(" ")[0].split(":")[0]
                if not alt:
                    continue
                for target in ({alt} if alt in installed else set()) | provides.get(alt, set()):
                    if target not in reached:
                        todo.append(target)
    return reached, installed


def main(build, setup, tests_dir, scripts_dir):
    if not shutil.which("dpkg-query"):
        print("not a Debian system (no dpkg-query): the packages are not checked")
        return SKIP
    listed = subprocess.run([setup, "--list", "test"], capture_output=True, text=True,
                            check=True).stdout.split()
    source = os.path.dirname(os.path.abspath(tests_dir))
    used = {}  # path -> why it is used
    for p in build_paths(build, [source, os.path.abspath(build)]):
        used[p] = "the build"
    for name, where in called_programs(tests_dir, scripts_dir).items():
        used.setdefault(where, "the tests run %s" % name)
    for p in EXTRA:
        if os.path.exists(p):
            used.setdefault(p, "the tests run it")
        else:
            used.setdefault(p, "the tests run it (missing)")
    runtimes, absent = fuzz_runtimes()
    for p in runtimes:
        used.setdefault(p, "the fuzz targets link it")
    for p in absent:
        used.setdefault(p, "the fuzz targets link it (missing)")
    modules, problem = module_paths()
    for p in modules:
        used.setdefault(p, "the tests' portal backend imports it")
    for p in font_paths():
        used.setdefault(p, "the program's font")
    problems = []
    if problem:
        problems.append(problem)
    missing_files = [p for p, why in used.items() if why.endswith("(missing)")]
    for p in missing_files:
        problems.append("%s is not installed (%s)" % (p, used[p]))
    owned = owners([p for p in used if p not in missing_files])
    reached, installed = installed_closure(listed)
    unlisted = {}
    for p, pkgs in sorted(owned.items()):
        if not pkgs & reached:
            unlisted.setdefault(", ".join(sorted(pkgs)), []).append(p)
    for pkgs, paths in sorted(unlisted.items()):
        problems.append("%s: used (%s: %s) but not installed by scripts/setup.sh's lists"
                        % (pkgs, used[paths[0]], ", ".join(paths[:3])
                           + (" and %d more" % (len(paths) - 3) if len(paths) > 3 else "")))
    for name in listed:
        if name not in installed:
            problems.append("%s is in scripts/setup.sh's list but not installed "
                            "(scripts/setup.sh test installs it)" % name)
    unowned = sorted(p for p in used if p not in owned and p not in missing_files)
    if unowned:
        print("not from a Debian package, not checked: %s" % ", ".join(unowned))
    packages = sorted({p for pkgs in owned.values() for p in pkgs})
    for p in problems:
        print(p)
    print("%d files used, from %d packages; %d problems" % (len(used), len(packages),
                                                           len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
