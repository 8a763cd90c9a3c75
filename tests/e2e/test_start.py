"""Start: the title, the window centred on the screen, the Start layout with the focus in the entry
box, and the start-up sounds reaching the audio device, the last one requested being the one heard:
on PulseAudio, then on PipeWire's pulse server. A server that accepts the connection and never
answers holds up neither the window nor the end of the program."""

import collections
import os
import re
import signal
import socket
import subprocess
import tempfile
import threading
import time

from desktop import check, run, wait_for
from skyfolio_e2e import MAIN_TITLE, Scenario


def sound_stats(path):
    """Length in seconds and strongest frequency of the audible part of a WAV file, taken at one
    rate and on one channel so that a file and a recording of it compare. The strongest frequency
    is summed over sox's spectra: counting zero crossings is thrown by a wave that grazes zero,
    which another server's resampling or volume moves across it."""
    audible = ["silence", "1", "0.01", "1%", "reverse", "silence", "1", "0.01", "1%", "reverse"]
    convert = subprocess.Popen(["sox", path, "-r", "44100", "-c", "1", "-t", "wav", "-"], stdout=subprocess.PIPE)
    out = subprocess.run(["sox", "-", "-n"] + audible + ["stat", "-freq"], stdin=convert.stdout, capture_output=True,
                         text=True).stderr
    convert.wait()
    length = re.search(r"Length \(seconds\):\s+([\d.]+)", out)
    power = collections.Counter()
    for frequency, value in re.findall(r"^\s*([\d.]+)\s+([\d.e+-]+)\s*$", out, re.M):
        if float(frequency) > 50:  # above the hum and the offset
            power[round(float(frequency))] += float(value)
    return (float(length.group(1)), power.most_common(1)[0][0]) if length and power else (0.0, 0)


def screen_size():
    out = run("xwininfo", "-root")
    return tuple(int(re.search(rf"{k}:\s+(\d+)", out).group(1)) for k in ("Width", "Height"))


def start_and_listen(s, label):
    """Starts the program while the null sink is recorded, and listens until its start-up sounds
    have ended: the program, the new sink inputs, and the length and frequency of what was heard."""
    recording = os.path.join(s.screens, f"{label}-sink.wav")
    events = open(os.path.join(s.screens, f"{label}-sink-events.log"), "w+")
    subscribe = subprocess.Popen(["pactl", "subscribe"], stdout=events, stderr=subprocess.DEVNULL, text=True)
    recorder = subprocess.Popen(["parec", "--latency-msec=20", "-d", "test_sink.monitor", "--file-format=wav",
                                 recording], stderr=subprocess.DEVNULL)
    for process in (subscribe, recorder):
        s.cleanups.append(lambda p=process: (p.poll() is None and p.send_signal(signal.SIGINT), p.wait(5)))
    s.cleanups.append(events.close)
    recording_started = time.monotonic()

    p = s.start(log_name=f"{label}-program")
    new_inputs = wait_for("a sink input on the null sink",
                          lambda: (events.seek(0), re.findall(r"'new' on sink-input #(\d+)", events.read()))[1])
    heard_from = time.monotonic() - recording_started
    # The sound is under a second long: record until well after it has ended.
    wait_for("the recording to cover the start-up sounds",
             lambda: os.path.getsize(recording) > (heard_from + 2.0) * 44100 * 4, timeout=15)
    recorder.send_signal(signal.SIGINT)
    recorder.wait(5)
    return p, new_inputs, sound_stats(recording)


def audio_libraries(p):
    with open(f"/proc/{p.pid}/maps") as maps:
        return sorted({line.split()[-1].rsplit("/", 1)[-1] for line in maps if "/libpulse" in line})


AUDIO = {"server": "pulseaudio"}


def switch_audio(kind):
    """Puts the test desktop's sound server of this kind in place of the running one."""
    if AUDIO["server"] != kind:
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "test-desktop")
        run(script, "audio", os.environ["SKYFOLIO_TEST_DESKTOP"], kind)
        AUDIO["server"] = kind


class SilentServer:
    """A socket that accepts every connection and never writes a byte: a sound server that hangs."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="skyfolio-silent-")
        self.path = os.path.join(self.folder, "native")
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        self.listener.listen()
        self.connections = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                self.connections.append(self.listener.accept()[0])
            except OSError:
                return

    def close(self):
        for connection in self.connections + [self.listener]:
            connection.close()
        os.remove(self.path)
        os.rmdir(self.folder)


def check_heard(s, p, label, new_inputs, heard):
    sounds = {name: sound_stats(os.path.join(p.installation.program_dir, name))
              for name in ("of1297.wav", "of1298.wav", "of1300.wav")}
    closest = min(sounds, key=lambda name: abs(sounds[name][1] - heard[1]))
    s.step(f"{label}-sounds",
           f"sink inputs {new_inputs}; heard {heard[0]:.2f} s at about {heard[1]} Hz; files {sounds}")
    check(closest == "of1300.wav" and abs(heard[1] - sounds[closest][1]) < 0.05 * sounds[closest][1],
          f"{label}: the sound heard ({heard[1]} Hz) is not of1300.wav")
    check(abs(heard[0] - sounds["of1300.wav"][0]) < 0.1,
          f"{label}: heard {heard[0]:.2f} s of sound, of1300.wav lasts {sounds['of1300.wav'][0]:.2f} s")


with Scenario("1-start") as s:
    p, new_inputs, heard = start_and_listen(s, "pulseaudio")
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

    check_heard(s, p, "pulseaudio", new_inputs, heard)
    check(any(name.startswith("libpulse-simple.so") for name in audio_libraries(p)),
          f"the client library did not play the sound: {audio_libraries(p)}")
    p.stop()

    # PipeWire's pulse server takes the same socket: one server after the other.
    s.cleanups.append(lambda: switch_audio("pulseaudio"))
    switch_audio("pipewire")
    server = re.search(r"Server Name: (.*)", run("pactl", "info")).group(1)
    check("PipeWire" in server, f"the sound server is {server!r}, not PipeWire's")
    pipewire, new_inputs, heard = start_and_listen(s, "pipewire")
    check_heard(s, pipewire, "pipewire", new_inputs, heard)
    pipewire.stop()
    switch_audio("pulseaudio")

    silent = SilentServer()
    s.cleanups.append(silent.close)
    hung = s.start(extra_env={"PULSE_SERVER": f"unix:{silent.path}"}, log_name="silent-program")
    wait_for("the program's connection to the silent server", lambda: silent.connections)
    run("xdotool", "type", "--delay", "60", "lirf")
    entry = hung.find("text", description="Icao Code Airport")
    wait_for("the typed code in the entry box", lambda: entry.entry_text() == "LIRF")
    check(hung.find("push button", "Elaborates").enabled, "Elaborates is not enabled after typing")
    s.step("silent-server", "the sound server accepted and never answered: the window answers, LIRF typed")
    hung.find("push button", "Exit").click()
    buttons = hung.alert()[2]
    asked = time.monotonic()
    buttons["Yes"].press()
    status = hung.ended(timeout=10)
    took = time.monotonic() - asked
    s.step("silent-server-exit", f"Exit ended the process in {took:.2f} s with status {status}")
    check(status == 0, f"the program ended with status {status}")
    check(took < 2.0, f"Exit took {took:.2f} s with a silent sound server")
