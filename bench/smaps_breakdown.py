#!/usr/bin/env python3
"""Where a process's memory goes, from /proc/PID/smaps and smaps_rollup.

  smaps_breakdown.py PID [TOP]   prints the totals and the TOP mappings
                                 (default 15) by private dirty and by resident

Mappings are grouped by what they map: a library or other file by its name
(all its segments together), and "[heap]", "[stack]" (the main thread),
"[anon]" (anonymous memory: malloc arenas of other threads, thread stacks,
Qt's and the X libraries' own allocations) and the kernel's special ones.
Private dirty is what the process alone wrote: relocated data of libraries,
heap, stacks. Resident counts shared library pages too; PSS shares them out
among the processes that map them."""

import collections
import os
import sys

KEYS = ("Rss", "Pss", "Private_Dirty", "Private_Clean", "Shared_Clean", "Swap")


def rollup(pid):
    """The whole process: {key: KiB}."""
    totals = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[2] == "kB":
                totals[parts[0].rstrip(":")] = int(parts[1])
    return totals


def mapping_name(header):
    """The group a mapping's header line belongs to."""
    fields = header.split(None, 5)
    if len(fields) < 6:
        return "[anon]"
    path = fields[5].strip()
    if path.startswith("["):
        return "[stack]" if path.startswith("[stack") else path
    if path.startswith("/memfd:") or path.startswith("/SYSV") or path.startswith("/dev/shm"):
        return "[shared memory]"
    return os.path.basename(path.replace(" (deleted)", ""))


def breakdown(pid):
    """{group: {key: KiB}} over every mapping of the process."""
    groups = collections.defaultdict(lambda: dict.fromkeys(KEYS, 0))
    current = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            first = line.split(None, 1)[0]
            if "-" in first and not first.endswith(":"):
                current = groups[mapping_name(line)]
                continue
            key = first.rstrip(":")
            if current is not None and key in current:
                current[key] += int(line.split()[1])
    return groups


def thread_count(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("Threads:"):
                return int(line.split()[1])
    return 0


def mib(kib):
    return f"{kib / 1024:6.2f}"


def report(pid, label, top=15, out=sys.stdout):
    totals = rollup(pid)
    groups = breakdown(pid)
    print(f"{label} (pid {pid}, {thread_count(pid)} threads): resident {mib(totals['Rss'])} MB, "
          f"PSS {mib(totals['Pss'])} MB, private dirty {mib(totals['Private_Dirty'])} MB, "
          f"private clean {mib(totals['Private_Clean'])} MB, shared clean "
          f"{mib(totals['Shared_Clean'])} MB, {len(groups)} mapped names", file=out)
    for key, title in (("Private_Dirty", "private dirty"), ("Rss", "resident")):
        ranked = sorted(groups.items(), key=lambda item: item[1][key], reverse=True)
        shown = ranked[:top]
        rest = sum(values[key] for _, values in ranked[top:])
        print(f"  by {title} (MB):  {'dirty':>6} {'rss':>6} {'pss':>6}  name", file=out)
        for name, values in shown:
            print(f"    {' ' * len(title)}{mib(values['Private_Dirty'])} {mib(values['Rss'])} "
                  f"{mib(values['Pss'])}  {name}", file=out)
        print(f"    {' ' * len(title)}{'':6} {'':6} {'':6}  the other {len(ranked) - len(shown)}: "
              f"{mib(rest)} MB {title}", file=out)
    return totals


if __name__ == "__main__":
    report(int(sys.argv[1]), f"process {sys.argv[1]}",
           int(sys.argv[2]) if len(sys.argv) > 2 else 15)
