#!/usr/bin/env python3
"""Measures the running clock program under Xvfb (and on a headless sway).

  program_bench.py startup [RUNS]   time from start to the first window shown
  program_bench.py startup-news [RUNS]
                                    the same, with and without a news marker in
                                    every window whose server never answers
  program_bench.py cost [SECONDS]   processor time and memory of five running
                                    windows, next to conky showing the same
  program_bench.py breakdown [SECONDS [TOP]]
                                    where the memory of both goes, per library,
                                    heap and anonymous memory (smaps), a few
                                    seconds after start and after SECONDS
                                    (default 600); the clock in a D-Bus session
  program_bench.py cost-wayland [SECONDS [RUNS]]
                                    the same five windows as layer surfaces on a
                                    headless sway, next to them on X11 (Xvfb and
                                    openbox), measured over the same time, RUNS
                                    times (default 1): medians
  program_bench.py menu-wayland [RUNS]
                                    the menu of a layer-surface window on a
                                    headless sway, opened by a right-click and
                                    closed with Escape RUNS times: how soon it
                                    shows (screenshots), memory before and after
  program_bench.py ticks [SECONDS]  offset of every text change from the
                                    second boundary; skipped or repeated seconds
  program_bench.py ticks-news [SECONDS]
                                    the same while every window waits for a news
                                    server that never answers
  program_bench.py headline-news [RUNS]
                                    time from start until four windows show the
                                    headlines of their feeds while the server of
                                    the fifth window's feed never answers
  program_bench.py shutdown-news [RUNS]
                                    time from the end signal to the program's end
                                    while a news fetch waits for such a server
  program_bench.py huge [SECONDS [SIZE]]  five windows at size 999 with formats as long
                                    as the settings allow: time until they are
                                    shown, memory, processor time per tick, and
                                    the time SIGTERM takes to end the program

BUILD_DIR (default: build) names the build folder. With BASELINE set to
another build of the program (a copy of src/kestrova_lumivane), breakdown
and cost-wayland run it beside this one, under the same load."""

import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

from smaps_breakdown import report

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "gui"))
from xharness import (Clock, FeedServer, XServer, clock_windows, scratch_folder,  # noqa: E402
                      shown_text_pixel, wait_until, window_config)

BUILD = os.path.join(ROOT, os.environ.get("BUILD_DIR", "build"))
os.environ.setdefault("LUMIVANE_BINARY", os.path.join(BUILD, "src", "kestrova_lumivane"))
TICKS = os.path.join(BUILD, "bench", "tick_watch")
FIVE = ["HH:nn:ss", "$cpu$", "$ram_available$ MB", "$uptime$", "dddd, d. mmmm yyyy"]
CLK_TCK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def run_seconds(pid):
    """Time the process's threads ran, from the scheduler: exact, where the
    /proc/PID/stat figure counts whole clock ticks."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass
    return total / 1e9


def memory_kib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def shown_windows(x):
    return len(x.x(["xdotool", "search", "--onlyvisible", "--name", "^Kestrova - Lumivane$"],
                   check=False).split())


def five_texts_shown(image, background=(0x33, 0x66, 0x99)):
    """Whether a headless sway's screenshot shows text where each of the
    five windows stands."""
    return all(any(image.pixel(x, y) != background for y in range(top, top + 100, 3)
                   for x in range(50, 400, 3))
               for top in (50 + 150 * i for i in range(5)))


def five_windows_config():
    return "".join(window_config(letter, Format=fmt, Top=50 + 150 * i, Left=50)
                   for i, (letter, fmt) in enumerate(zip("ABCDE", FIVE)))


def portable_copy(config_text):
    """A folder with a copy of the program and a config.ini of `config_text`
    (None: empty) beside it, which is then the settings file it reads."""
    folder = scratch_folder("lumivane-bench-")
    binary = os.path.join(folder, "kestrova_lumivane")
    shutil.copy(os.environ["LUMIVANE_BINARY"], binary)
    with open(os.path.join(folder, "config.ini"), "w", encoding="utf-8") as f:
        f.write(config_text or "")
    return folder, binary


def processor_time(pids, seconds):
    """Processor seconds each process used, and spent on the processor by
    the scheduler's count, over the next `seconds`."""
    before = {name: (cpu_seconds(pid), run_seconds(pid)) for name, pid in pids.items()}
    time.sleep(seconds)
    return {name: (cpu_seconds(pid) - before[name][0], run_seconds(pid) - before[name][1])
            for name, pid in pids.items()}


def memory_text(pid):
    return (f"resident {memory_kib(pid, 'VmRSS') / 1024:.1f} MB "
            f"(peak {memory_kib(pid, 'VmHWM') / 1024:.1f} MB)")


def startup(runs=10, configs=(("", None),)):
    """Runs each labelled config (None: an empty config.ini) in turn, `runs` times,
    so that a change of the machine's load falls on all of them alike."""
    x = XServer()
    try:
        times = {label: [] for label, _ in configs}
        for _ in range(runs):
            for label, config_text in configs:
                folder, binary = portable_copy(config_text)
                start = time.monotonic()
                process = subprocess.Popen([binary], env=x.env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL, cwd=folder)
                while not x.x(["xdotool", "search", "--onlyvisible", "--name",
                               "^Kestrova - Lumivane$"], check=False).strip():
                    time.sleep(0.002)
                times[label].append((time.monotonic() - start) * 1000)
                process.terminate()
                process.wait()
                shutil.rmtree(folder, ignore_errors=True)
        for label, values in times.items():
            print(f"{label}start to first window: median {statistics.median(values):.0f} ms, "
                  f"min {min(values):.0f} ms, max {max(values):.0f} ms ({runs} runs, "
                  f"polling every few ms)")
    finally:
        x.close()


CONKY = """conky.config = {
  out_to_x = true, own_window = true, own_window_type = 'override',
  own_window_transparent = true, update_interval = 1, double_buffer = true,
  font = 'DejaVu Sans:size=72', alignment = 'top_left', gap_x = 600, gap_y = 50,
  background = false, total_run_times = 0, use_xft = true,
}
conky.text = [[${time %H:%M:%S}
${cpu cpu0}%
${memeasyfree}
${uptime}
${time %A, %d. %B %Y}]]
"""


def cost(seconds=120):
    x = XServer(window_manager=True)
    try:
        clock = Clock(x, config=five_windows_config())
        conky_conf = os.path.join(clock.folder, "conky.conf")
        with open(conky_conf, "w") as f:
            f.write(CONKY)
        conky = subprocess.Popen(["conky", "-q", "-c", conky_conf], env=x.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(3)
        pids = {"kestrova_lumivane": clock.process.pid, "conky": conky.pid}
        share = {}
        for name, (used, ran) in processor_time(pids, seconds).items():
            share[name] = (used / seconds, ran / seconds)
            print(f"{name}: {100 * used / seconds:.3f}% of one core over {seconds} s "
                  f"(scheduler: {100 * ran / seconds:.3f}%), {memory_text(pids[name])}")
        clock_share, conky_share = share["kestrova_lumivane"], share["conky"]
        if conky_share[0] > 0 and conky_share[1] > 0:
            print(f"clock / conky: {clock_share[0] / conky_share[0]:.2f} "
                  f"(scheduler: {clock_share[1] / conky_share[1]:.2f})")
        conky.terminate()
        conky.wait()
        clock.terminate()
    finally:
        x.close()


def programs():
    """The builds measured: this one, and BASELINE beside it."""
    binaries = {"": os.environ["LUMIVANE_BINARY"]}
    if os.environ.get("BASELINE"):
        binaries["baseline "] = os.environ["BASELINE"]
    return binaries


def started_clock(display, binary, config, **options):
    """A clock of the given build; Clock copies LUMIVANE_BINARY."""
    folder = scratch_folder("lumivane-bench-")
    shutil.copy(binary, os.path.join(folder, "kestrova_lumivane"))
    return Clock(display, config=config, folder=folder, **options)


def breakdown(seconds=600, top=15):
    x = XServer(window_manager=True)
    try:
        # A desktop session has a session bus; the clock must not need it for
        # these formats, and the breakdown shows whether it connects anyway.
        session = ["dbus-run-session", "--"] if shutil.which("dbus-run-session") else []
        clocks = {label + "kestrova_lumivane": started_clock(x, binary, five_windows_config(),
                                                            wrapper=session,
                                                            wait_for_windows=False)
                  for label, binary in programs().items()}
        wait_until(lambda: shown_windows(x) == 5 * len(clocks), timeout=30)
        conky_conf = os.path.join(scratch_folder("lumivane-bench-"), "conky.conf")
        with open(conky_conf, "w") as f:
            f.write(CONKY)
        conky = subprocess.Popen(["conky", "-q", "-c", conky_conf], env=x.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: x.x(["xdotool", "search", "--class", "conky"], check=False).strip())
        pids = {name: clock_process(clock.process.pid) for name, clock in clocks.items()}
        pids["conky"] = conky.pid
        time.sleep(5)
        for moment, pause in (("5 s after start", 0), (f"after {seconds} s more", seconds)):
            time.sleep(pause)
            for name, pid in pids.items():
                assert os.path.exists(f"/proc/{pid}"), f"{name} ended"
                report(pid, f"{name}, {moment}", top)
                print()
        # The work succeeded: five windows of each clock and conky's are still shown.
        assert shown_windows(x) == 5 * len(clocks)
        conky.terminate()
        conky.wait()
        for name, clock in clocks.items():
            os.kill(pids[name], signal.SIGTERM)
            clock.process.wait(15)
    finally:
        x.close()


def cost_wayland(seconds=120, runs=1):
    import swaysession  # noqa: E402 (needs the tests' folder on the path)
    session = swaysession.SwaySession()
    x = XServer(window_manager=True)
    try:
        clocks = {}
        for label, binary in programs().items():
            clocks[label + "layer surfaces (sway)"] = started_clock(
                session, binary, five_windows_config(), wait_for_windows=False)
            clocks[label + "X11 (Xvfb, openbox)"] = started_clock(
                x, binary, five_windows_config(), wait_for_windows=False)
        wait_until(lambda: shown_windows(x) == 5 * len(programs()), timeout=30)
        wait_until(lambda: five_texts_shown(session.screenshot()), timeout=30, interval=0.5)
        time.sleep(3)
        pids = {name: clock.process.pid for name, clock in clocks.items()}
        used = {name: [] for name in pids}
        ran = {name: [] for name in pids}
        for _ in range(runs):
            for name, (run_used, run_ran) in processor_time(pids, seconds).items():
                used[name].append(1000 * run_used / seconds)
                ran[name].append(1000 * run_ran / seconds)
        for name, pid in pids.items():
            spread = (f", runs {min(ran[name]):.2f} to {max(ran[name]):.2f} ms"
                      if runs > 1 else "")
            print(f"{name}: {statistics.median(used[name]):.2f} ms per tick (scheduler: "
                  f"{statistics.median(ran[name]):.2f} ms{spread}), {memory_text(pid)}")
        # The work was done: every clock still runs and shows its windows.
        assert all(clock.process.poll() is None for clock in clocks.values())
        assert shown_windows(x) == 5 * len(programs())
        assert five_texts_shown(session.screenshot())
        for clock in clocks.values():
            clock.terminate()
    finally:
        x.close()
        session.close()


def menu_wayland(runs=20):
    import swaysession  # noqa: E402 (needs the tests' folder on the path)
    from layer_shell_test import menu_box  # noqa: E402
    from waylandclient import VirtualKeyboard, VirtualPointer  # noqa: E402
    session = swaysession.SwaySession()
    try:
        connection = session.connect()
        pointer = VirtualPointer(connection, swaysession.WIDTH, swaysession.HEIGHT)
        keyboard = VirtualKeyboard(connection)
        config = window_config("A", Left=100, Top=100, Size=72, Color="clRed", Format="'LLLL'")
        clock = Clock(session, config=config + "[Options]\nTray=0\nPopup=0\n",
                      wait_for_windows=False)
        # A point inside the first L's stroke.
        at = wait_until(lambda: shown_text_pixel(session, (100, 100, 40, 100), (255, 0, 0)),
                        timeout=30, interval=0.3)
        time.sleep(2)
        pid = clock.process.pid
        before = memory_kib(pid, "VmRSS")
        # Inside the menu's first entry once it opens at the pointer.
        probe = (at[0] + 60, at[1] + 8)
        shown = []
        for run in range(runs):
            pointer.move(*at)
            start = time.monotonic()
            pointer.click(*at, name="right")
            wait_until(lambda: min(session.screenshot().pixel(*probe)) >= 230, timeout=15,
                       interval=0.01)
            shown.append(time.monotonic() - start)
            if run == 0:
                first = memory_kib(pid, "VmRSS")
            keyboard.press("Escape")
            wait_until(lambda: menu_box(session.screenshot()) is None, timeout=15, interval=0.05)
        time.sleep(1)
        after = memory_kib(pid, "VmRSS")
        print(f"menu shown after (upper bound, screenshot): median "
              f"{1000 * statistics.median(shown):.0f} ms, max {1000 * max(shown):.0f} ms "
              f"over {runs} runs")
        print(f"resident: {before / 1024:.1f} MB before, {first / 1024:.1f} MB with the menu "
              f"open once, {after / 1024:.1f} MB after {runs} opens")
        clock.terminate()
    finally:
        session.close()


STALLED = "/sleep-headers?seconds=3600"


def stalled_news_config(server, run=0):
    """Window A shows the time; every window also waits for a server that takes
    the request and never answers (each with an address of its own)."""
    def marker(letter):
        return f"$news${server.url(STALLED + '&mark=' + server.mark(f'{run}-{letter}'))}$$"
    return "".join(window_config(letter, Format=marker(letter) + ("HH:nn:ss" if letter == "A" else ""))
                   for letter in "ABCDE")


def startup_news(runs=10):
    server = FeedServer()
    try:
        plain = "".join(window_config(letter, Format="HH:nn:ss") for letter in "ABCDE")
        startup(runs, (("without news: ", plain),
                       ("news, server never answers: ", stalled_news_config(server))))
        # The first window's fetch did start and was left waiting.
        assert os.path.exists(server.mark("0-A"))
    finally:
        server.close()


def headline_news(runs=5):
    """Window B's feed comes from a server that takes the request and never
    answers; A, C, D and E show headlines of feeds that answer at once. Each
    window shows its headline and a dash (an empty text would show the date),
    so a window with its headline is wider than B, which shows the dash."""
    x = XServer()
    server = FeedServer()
    try:
        times = []
        for run in range(runs):
            def feed(letter):
                if letter == "B":
                    return server.url(STALLED + "&mark=" + server.mark(f"headline-{run}"))
                return server.url(f"/feed?item=Headline+{letter}+{run}")
            config = "".join(window_config(letter, Format=f"$news${feed(letter)}$$'-'", Size=24,
                                           Name="DejaVu Sans", Color="clBlack", Left=50,
                                           Top=50 + 100 * i)
                             for i, letter in enumerate("ABCDE"))
            folder, binary = portable_copy(config)
            start = time.monotonic()
            process = subprocess.Popen([binary], env=x.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, cwd=folder)

            def headlines_shown():
                ids = clock_windows(x)
                if not ids:
                    return False
                widths = [x.geometry(w)[2] for w in ids]
                return all(widths[i] > widths[1] for i in (0, 2, 3, 4))

            wait_until(headlines_shown, timeout=120, interval=0.01)
            times.append((time.monotonic() - start) * 1000)
            assert os.path.exists(server.mark(f"headline-{run}")), "B's fetch never started"
            process.terminate()
            process.wait()
            shutil.rmtree(folder, ignore_errors=True)
        print(f"start to the four other headlines on screen, one server never answering: "
              f"median {statistics.median(times):.0f} ms, max {max(times):.0f} ms ({runs} runs)")
    finally:
        server.close()
        x.close()


def shutdown_news(runs=5):
    x = XServer()
    server = FeedServer()
    try:
        times = []
        for run in range(runs):
            clock = Clock(x, config=stalled_news_config(server, run))
            while not os.path.exists(server.mark(f"{run}-A")):
                time.sleep(0.01)
            start = time.monotonic()
            clock.terminate()
            times.append((time.monotonic() - start) * 1000)
            assert "Format=$news$" in clock.config()
        print(f"end signal to program end during a stalled fetch: median "
              f"{statistics.median(times):.0f} ms, max {max(times):.0f} ms ({runs} runs)")
    finally:
        server.close()
        x.close()


def ticks_news(seconds=120):
    server = FeedServer()
    try:
        ticks(seconds, stalled_news_config(server))
    finally:
        server.close()


def ticks(seconds=300, config=None):
    x = XServer()
    try:
        clock = Clock(x, config=config or window_config("A", Format="HH:nn:ss") +
                      "".join(window_config(letter, Format="") for letter in "BCDE"))
        out = subprocess.run([TICKS, str(seconds), str(clock.windows[0])], env=x.env,
                             capture_output=True, text=True, check=True).stdout
        clock.terminate()
    finally:
        x.close()
    # A partial redraw reshapes in two requests (take away, add), so events
    # closer than 100 ms belong to one change of the text.
    changes = []
    for line in out.splitlines():
        moment = float(line.split()[1])
        if not changes or moment - changes[-1] > 0.1:
            changes.append(moment)
    offsets = sorted((t % 1) * 1000 for t in changes)
    seconds_seen = [int(t) for t in changes]
    repeated = len(seconds_seen) - len(set(seconds_seen))
    skipped = sum(b - a - 1 for a, b in zip(seconds_seen, seconds_seen[1:]) if b - a > 1)
    p99 = offsets[min(len(offsets) - 1, int(0.99 * len(offsets)))]
    print(f"{len(changes)} text changes in {seconds} s: offset after the second "
          f"median {statistics.median(offsets):.1f} ms, 99th percentile {p99:.1f} ms, "
          f"max {offsets[-1]:.1f} ms; seconds skipped {skipped}, repeated {repeated}")


# Every character of the text changes every second, so every glyph on screen
# is drawn anew each tick: the worst a format can ask for.
LONG_FORMAT = ("HH:nn:ss " * 300)[:2047]


def clock_process(pid):
    """The clock program: the process itself or a descendant (under
    dbus-run-session)."""
    pending = [pid]
    while pending:
        current = pending.pop()
        try:
            with open(f"/proc/{current}/comm") as f:
                if f.read().strip() == "kestrova_lumivane"[:15]:  # names are cut to 15
                    return current
            with open(f"/proc/{current}/task/{current}/children") as f:
                pending += [int(child) for child in f.read().split()]
        except FileNotFoundError:
            pass
    return None


def huge(seconds=30, size=999):
    x = XServer(window_manager=True)
    try:
        folder, binary = portable_copy("".join(
            window_config(letter, Format=LONG_FORMAT, Size=size, Top=50 + 150 * i, Left=50)
            for i, letter in enumerate("ABCDE")))
        config = os.path.join(folder, "config.ini")
        # A desktop session has a session bus; without one, connecting to it
        # first starts one (dbus-launch), which has nothing to do with drawing.
        session = ["dbus-run-session", "--"] if shutil.which("dbus-run-session") else []
        start = time.monotonic()
        process = subprocess.Popen(session + [binary], env=dict(x.env, XDG_CONFIG_HOME=folder),
                                   cwd=folder, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        while len(x.x(["xdotool", "search", "--onlyvisible", "--name",
                       "^Kestrova - Lumivane$"], check=False).split()) < 5:
            if time.monotonic() - start > 120:
                raise TimeoutError("the windows did not show within two minutes")
            time.sleep(0.005)
        shown = time.monotonic() - start
        pid = clock_process(process.pid)
        print(f"five windows at size {size}, {len(LONG_FORMAT)}-character formats"
              f"{' (in a D-Bus session)' if session else ''}: shown after {shown * 1000:.0f} ms, "
              f"resident {memory_kib(pid, 'VmRSS') / 1024:.1f} MB")
        time.sleep(2)
        used, ran = processor_time({"clock": pid}, seconds)["clock"]
        print(f"{100 * used / seconds:.2f}% of one core over {seconds} s "
              f"(scheduler: {100 * ran / seconds:.2f}%, {1000 * ran / seconds:.1f} ms a tick), "
              f"{memory_text(pid)}")
        asked = time.monotonic()
        os.kill(pid, signal.SIGTERM)
        process.wait(60)
        ended = time.monotonic() - asked
        with open(config, encoding="utf-8") as f:
            kept = f.read().count(f"Size={size}\n")
        print(f"SIGTERM to exit: {ended * 1000:.0f} ms, status {process.returncode}; "
              f"{kept} of 5 windows saved Size={size}")
    finally:
        x.close()


if __name__ == "__main__":
    what = sys.argv[1] if len(sys.argv) > 1 else "startup"
    argument = [int(a) for a in sys.argv[2:]]
    {"startup": startup, "startup-news": startup_news, "cost": cost, "breakdown": breakdown,
     "cost-wayland": cost_wayland, "menu-wayland": menu_wayland, "ticks": ticks, "ticks-news": ticks_news,
     "headline-news": headline_news, "shutdown-news": shutdown_news, "huge": huge}[what](*argument)
