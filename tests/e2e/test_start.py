"""Start: the title, the window centred on the screen, the Start layout with the focus in the entry
box, and the start-up sounds reaching the audio device, the last one requested being the one heard."""

import os
import re
import signal
import subprocess
import time

from skyfolio_e2e import MAIN_TITLE, Scenario, check, run, wait_for


def sound_stats(path):
    """Length in seconds and rough frequency of the audible part of a WAV file, taken at the null
    sink's rate and channels so that a file and a recording of it compare."""
    audible = ["silence", "1", "0.01", "1%", "reverse", "silence", "1", "0.01", "1%", "reverse"]
    convert = subprocess.Popen(["sox", path, "-r", "44100", "-c", "2", "-t", "wav", "-"], stdout=subprocess.PIPE)
    out = subprocess.run(["sox", "-", "-n"] + audible + ["stat"], stdin=convert.stdout, capture_output=True,
                         text=True).stderr
    convert.wait()
    length = re.search(r"Length \(seconds\):\s+([\d.]+)", out)
    frequency = re.search(r"Rough\s+frequency:\s+(-?\d+)", out)
    return (float(length.group(1)), int(frequency.group(1))) if length and frequency else (0.0, 0)


def screen_size():
    out = run("xwininfo", "-root")
    return tuple(int(re.search(rf"{k}:\s+(\d+)", out).group(1)) for k in ("Width", "Height"))


with Scenario("1-start") as s:
    recording = os.path.join(s.screens, "sink.wav")
    events = open(os.path.join(s.screens, "sink-events.log"), "w+")
    subscribe = subprocess.Popen(["pactl", "subscribe"], stdout=events, stderr=subprocess.DEVNULL, text=True)
    recorder = subprocess.Popen(["parec", "--latency-msec=20", "-d", "test_sink.monitor", "--file-format=wav",
                                 recording], stderr=subprocess.DEVNULL)
    for process in (subscribe, recorder):
        s.cleanups.append(lambda p=process: (p.poll() is None and p.send_signal(signal.SIGINT), p.wait(5)))
    s.cleanups.append(events.close)
    recording_started = time.monotonic()

    p = s.start()
    main = p.mapped_window(MAIN_TITLE)
    frame = main.frame_rect()
    width, height = screen_size()
    s.step("started", f"window {MAIN_TITLE!r}, frame {frame} on a {width}x{height} screen")
    check(abs(frame[0] - (width - frame[2]) / 2) <= 1 and abs(frame[1] - (height - frame[3]) / 2) <= 1,
          f"the window {frame} is not centred on the {width}x{height} screen")

    nodes = p.nodes()
    panels = {n.name for n in nodes if n.role == "panel"}
    check(panels == {"SELECT AIRPORT ", "MANAGEMENT", "Chart panel"},
          f"the Start layout shows the panels SELECT AIRPORT, MANAGEMENT and the chart panel, not {panels}")
    check(not [n for n in nodes if n.name == "Chart area"], "the viewer is shown at start")
    buttons = {n.name: n.enabled for n in nodes if n.role == "push button"}
    expected = {"Elaborates": False, "Print": True, "Clean": True, "Link to FS": False, "Exit": True, "Info": True}
    check(buttons == expected, f"buttons shown (name: enabled) {buttons}, expected {expected}")
    entry = p.find("text", description="Icao Code Airport", nodes=nodes)
    check(entry.enabled and entry.focused and entry.entry_text() == "",
          f"the entry box is not empty, enabled and focused: {entry} focused={entry.focused}")
    s.step("start-layout", f"panels {sorted(panels)}, buttons {buttons}, empty entry box with the focus")

    new_inputs = wait_for("a sink input on the null sink",
                          lambda: (events.seek(0), re.findall(r"'new' on sink-input #(\d+)", events.read()))[1])
    heard_from = time.monotonic() - recording_started
    # The sound is under a second long: record until well after it has ended.
    wait_for("the recording to cover the start-up sounds",
             lambda: os.path.getsize(recording) > (heard_from + 2.0) * 44100 * 4, timeout=15)
    recorder.send_signal(signal.SIGINT)
    recorder.wait(5)

    heard = sound_stats(recording)
    sounds = {name: sound_stats(os.path.join(p.installation.program_dir, name))
              for name in ("of1297.wav", "of1298.wav", "of1300.wav")}
    closest = min(sounds, key=lambda name: abs(sounds[name][1] - heard[1]))
    s.step("sounds", f"sink inputs {new_inputs}; heard {heard[0]:.2f} s at about {heard[1]} Hz; files {sounds}")
    check(closest == "of1300.wav" and abs(heard[1] - sounds[closest][1]) < 0.05 * sounds[closest][1],
          f"the sound heard ({heard[1]} Hz) is not of1300.wav")
    check(abs(heard[0] - sounds["of1300.wav"][0]) < 0.1,
          f"heard {heard[0]:.2f} s of sound, of1300.wav lasts {sounds['of1300.wav'][0]:.2f} s")
