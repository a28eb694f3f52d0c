#!/usr/bin/env python3
"""Three days of the clock in a quarter of an hour: the program runs under
libfaketime, sped up, with five windows that use everything that changes over
time, and is watched all the while.

  three_day_run.py [SPEED [MINUTES]]   default: x300 for 15 minutes (75 hours)

Windows: A the time with seconds; B a countdown across the change from summer
to winter time (Europe/Berlin, 25.10.2026); C a cycling colour; D the
processor load and the memory; E the headline of a local server that gives a
new headline on every fetch, which the clock makes once an hour.

Once every simulated hour: resident and private dirty memory, threads and
open descriptors of the program. As often as the reading keeps up (at most
once a simulated hour): what each window shows, read by OCR (tesseract). A and
B must be right for the moment of the screenshot, within the lag of a tick at
the given speed; C must show its text in another colour than at the last
reading; D a load in per cent and the memory; E the latest or the one before
the latest headline served. In the end: growth after the first hour, wrong
texts, the program's exit status and anything it wrote on its standard output
or error. Exits 1 when a goal is missed.

The program's timers and its HTTP client's time limits go by the monotonic
clock, which runs at its real pace: one tick a real second. Two passes share
a download of the same feed made less than a minute of that clock apart, so
at x300 a new headline is fetched every fifth simulated hour or so.

BUILD_DIR (default: build) names the build folder."""

import datetime
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import zoneinfo

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "gui"))
from xharness import Clock, XServer, wait_until, window_config  # noqa: E402

BUILD = os.path.join(ROOT, os.environ.get("BUILD_DIR", "build"))
os.environ.setdefault("LUMIVANE_BINARY", os.path.join(BUILD, "src", "kestrova_lumivane"))
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1"
ZONE = zoneinfo.ZoneInfo("Europe/Berlin")
START = datetime.datetime(2026, 10, 23, 12, 0, 0, tzinfo=ZONE)
TARGET = datetime.datetime(2026, 10, 26, 12, 0, 0, tzinfo=ZONE)
# How far the shown time may lag behind the screenshot, in simulated seconds
# per unit of speed: a tick drawn up to two real seconds late.
LAG_REAL_SECONDS = 2.0
GROWTH_LIMIT_KIB = 1024


class HeadlineServer:
    """Gives a feed whose first headline is new at every fetch."""

    def __init__(self):
        self.served = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                headline = f"Headline {len(server.served) + 1}"
                server.served.append(headline)
                body = (f"<rss version='2.0'><channel><title>T</title><link>L</link>"
                        f"<description>D</description><item><title>{headline}</title>"
                        f"</item></channel></rss>").encode()
                self.send_response(200)
                self.send_header("Content-Type", "application/rss+xml")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self):
        return f"http://127.0.0.1:{self.httpd.server_address[1]}/feed"

    def close(self):
        self.httpd.shutdown()


def config(news_url):
    windows = [
        ("A", "HH:nn:ss", {}),
        ("B", f"$countdown${TARGET:%d.%m.%Y-%H:%M:%S}$$", {}),
        # Quoted twice: the settings file drops one pair of quotes, the date
        # formatter the other.
        ("C", "\"'Farbe'\"", {"ChangingColors": 1}),
        ("D", "$cpu$ $ram_available$ $ram_total$", {}),
        ("E", f"$news${news_url}$$", {}),
    ]
    return "".join(
        window_config(letter, Format=fmt, Color="clBlack", Size=36, Name="DejaVu Sans",
                      Left=20, Top=20 + 170 * i, **extra)
        for i, (letter, fmt, extra) in enumerate(windows))


def process_start(pid):
    """When the process started, in seconds since 1970."""
    with open(f"/proc/{pid}/stat") as f:
        ticks = int(f.read().rsplit(")", 1)[1].split()[19])
    with open("/proc/stat") as f:
        boot = next(int(line.split()[1]) for line in f if line.startswith("btime"))
    return boot + ticks / os.sysconf("SC_CLK_TCK")


def status_kib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith(key + ":"))


def private_dirty_kib(pid):
    with open(f"/proc/{pid}/smaps_rollup") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("Private_Dirty:"))


def ocr(png):
    return subprocess.run(["tesseract", "stdin", "stdout", "--psm", "7"], input=png,
                          check=True, capture_output=True).stdout.decode().strip()


def crop(shot_path, rect):
    left, top, width, height = rect
    return subprocess.run(["convert", shot_path, "-crop", f"{width}x{height}+{left}+{top}",
                           "png:-"], check=True, capture_output=True).stdout


def colours(shot_path, rect):
    """The colours of the rectangle other than the white background."""
    left, top, width, height = rect
    out = subprocess.run(["convert", shot_path, "-crop", f"{width}x{height}+{left}+{top}",
                          "-format", "%c", "histogram:info:-"], check=True,
                         capture_output=True, text=True).stdout
    found = set(re.findall(r"#([0-9A-F]{6})", out))
    found.discard("FFFFFF")
    return found


def seconds_text(seconds):
    days, rest = divmod(int(seconds), 86400)
    text = f"{rest // 3600:02}:{rest % 3600 // 60:02}:{rest % 60:02}"
    return f"{days:02}:{text}" if days else text


def earlier(moment, seconds):
    """The local time `seconds` of real time before `moment`, also across a
    change of the offset (arithmetic on aware datetimes goes by the wall)."""
    return (moment.astimezone(datetime.timezone.utc) -
            datetime.timedelta(seconds=seconds)).astimezone(ZONE)


def text_near(shown, before, after, lag, render):
    """Whether `shown` is what `render` gives for a moment from `lag` seconds
    before `before` (when the screenshot began) up to `after` (when it
    ended)."""
    digits = re.sub(r"\D", "", shown)
    span = int((after.timestamp() - before.timestamp()) + lag)
    return any(re.sub(r"\D", "", render(earlier(after, s))) == digits
               for s in range(0, span + 1))


def main(speed=300, minutes=15):
    server = HeadlineServer()
    x = XServer()
    x.x(["xsetroot", "-solid", "#ffffff"])
    # The wall clock runs fast; the monotonic clock, which the program's
    # timers and the HTTP client's time limits go by, does not: one tick a
    # real second, each showing a moment `speed` seconds after the last.
    env = {"LD_PRELOAD": FAKETIME_LIBRARY, "DONT_FAKE_MONOTONIC": "1", "TZ": "Europe/Berlin",
           "FAKETIME": f"@{START.astimezone(ZONE):%Y-%m-%d %H:%M:%S} x{speed}",
           "LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8",
           "XDG_RUNTIME_DIR": tempfile.mkdtemp(prefix="lumivane-run-")}
    clock = Clock(x, config=config(server.url()), extra_env=env)
    pid = clock.process.pid
    started = process_start(pid)
    lag = LAG_REAL_SECONDS * speed

    def simulated(real):
        return earlier(START, -(real - started) * speed)

    samples, wrong = [], []
    end = started + minutes * 60

    def sample_process():
        """The program's memory, threads and descriptors, once a simulated hour."""
        for hour in range(1, int((end - started) * speed / 3600) + 1):
            time.sleep(max(0.0, started + hour * 3600 / speed - time.time()))
            if clock.process.poll() is not None:
                return
            samples.append({"hour": hour, "rss": status_kib(pid, "VmRSS"),
                            "dirty": private_dirty_kib(pid),
                            "threads": status_kib(pid, "Threads"),
                            "fds": len(os.listdir(f"/proc/{pid}/fd"))})

    sampler = threading.Thread(target=sample_process)
    sampler.start()
    # The texts as often as the reading keeps up with, at most once a
    # simulated hour.
    last_colours = set()
    shot_path = os.path.join(clock.folder, "shot.png")
    readings = 0
    next_reading = started + 3600 / speed
    while next_reading < end:
        time.sleep(max(0.0, next_reading - time.time()))
        if clock.process.poll() is not None:
            wrong.append(f"the program ended with {clock.process.returncode}")
            break
        taken = time.time()
        next_reading = taken + 3600 / speed
        subprocess.run(["import", "-window", "root", shot_path], env=x.env, check=True)
        now = simulated(taken)
        shot_end = simulated(time.time())
        # A window grows with its text (a headline that came).
        geometry = [x.geometry(w) for w in clock.windows]
        texts = [ocr(crop(shot_path, rect)) for rect in geometry]
        checks = {
            "A": text_near(texts[0], now, shot_end, lag, lambda t: f"{t:%H:%M:%S}"),
            # After the target the countdown counts up.
            "B": text_near(texts[1], now, shot_end, lag,
                           lambda t: seconds_text(abs(TARGET.timestamp() - t.timestamp()))),
            "D": re.fullmatch(r"\d{1,3}[,.]\d\d% \d+ \d+", texts[3]) is not None,
            "E": texts[4] in server.served[-2:],
        }
        shown_colours = colours(shot_path, geometry[2])
        checks["C"] = bool(shown_colours) and shown_colours != last_colours
        last_colours = shown_colours
        readings += 1
        for letter, right in sorted(checks.items()):
            if not right:
                wrong.append(f"{now:%d.%m. %H:%M:%S %Z}: window {letter} shows "
                             f"{texts['ABCDE'.index(letter)]!r}")
        memory = samples[-1] if samples else {"rss": 0, "dirty": 0, "threads": 0, "fds": 0}
        print(f"{now:%d.%m. %H:%M %Z}  RSS {memory['rss'] / 1024:6.1f} MB  private dirty "
              f"{memory['dirty'] / 1024:6.1f} MB  threads {memory['threads']}  "
              f"fds {memory['fds']}  {' | '.join(texts)}", flush=True)
    sampler.join()

    code = clock.terminate(timeout=30) if clock.process.poll() is None else \
        clock.process.returncode
    output = clock.process.stdout.read().decode()
    clock.kill()
    x.close()
    server.close()

    first = samples[0] if samples else None
    grew = []
    if first:
        for key in ("rss", "dirty"):
            top = max(s[key] for s in samples)
            if top - first[key] > GROWTH_LIMIT_KIB:
                grew.append(f"{key} from {first[key]} KiB to {top} KiB")
        for key in ("threads", "fds"):
            seen = sorted({s[key] for s in samples})
            if seen != [first[key]]:
                grew.append(f"{key}: {seen}")
    print(f"\n{len(samples)} simulated hours sampled, {readings} readings of the texts, "
          f"{len(server.served)} headlines served")
    if first:
        last = samples[-1]
        print(f"after hour 1: RSS {first['rss']} KiB, at the end {last['rss']} KiB, highest "
              f"{max(s['rss'] for s in samples)} KiB; private dirty {first['dirty']} KiB -> "
              f"{last['dirty']} KiB; threads {first['threads']} -> {last['threads']}; "
              f"fds {first['fds']} -> {last['fds']}")
    print(f"exit status {code}; output: {output!r}")
    for line in grew + wrong:
        print("MISSED:", line)
    return 0 if not grew and not wrong and code == 0 and not output else 1


if __name__ == "__main__":
    sys.exit(main(*[int(a) for a in sys.argv[1:3]]))
