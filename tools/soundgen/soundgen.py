#!/usr/bin/env python3
"""Generates the station's built-in sounds as RIFF WAVE files.

Every sound is PCM, one channel, 16 bits per sample, with the exact rate and
data length the program expects. The output is deterministic, so running the
generator again gives the same bytes.

    python3 tools/soundgen/soundgen.py [output folder]   (default: data/sounds)
    python3 tools/soundgen/soundgen.py --check           exit 1 when a committed
                                                         sound differs from what
                                                         the generator makes
"""
import math
import os
import struct
import sys

TWO_PI = 2.0 * math.pi


class Noise:
    """A small xorshift generator: the same noise on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def silence(n):
    return [0.0] * n


def ramp(samples, rate, attack_ms, release_ms):
    """Short linear fade in and out, so a tone starts and stops without a click."""
    n = len(samples)
    a = max(1, int(rate * attack_ms / 1000))
    r = max(1, int(rate * release_ms / 1000))
    for i in range(min(a, n)):
        samples[i] *= i / a
    for i in range(min(r, n)):
        samples[n - 1 - i] *= i / r
    return samples


def tone(n, rate, freq, harmonics=((1, 1.0),), amp=0.5, phase=0.0):
    out = []
    for i in range(n):
        t = i / rate
        v = sum(a * math.sin(TWO_PI * freq * h * t + phase) for h, a in harmonics)
        out.append(amp * v)
    return out


def add_strike(buf, rate, start, partials, decay_s, amp, circular):
    """One hammer strike on a gong: decaying inharmonic partials. In a
    circular buffer the tail wraps to the start, so the loop has no seam."""
    n = len(buf)
    length = min(n, int(rate * decay_s * 6))
    for k in range(length):
        t = k / rate
        env = math.exp(-t / decay_s)
        v = sum(a * math.sin(TWO_PI * f * t) for f, a in partials)
        idx = start + k
        if idx >= n:
            if not circular:
                break
            idx -= n
        buf[idx] += amp * env * v


def relay_click(n, rate, seed, resonance, decay_s, amp, bounce_at=None):
    """A relay armature hitting its stop: a burst of noise ringing a small
    metal resonance, with an optional weaker bounce."""
    noise = Noise(seed)
    out = silence(n)

    def hit(start, a):
        for k in range(start, n):
            t = (k - start) / rate
            env = math.exp(-t / decay_s)
            if env < 1e-4:
                break
            burst = noise.next() * math.exp(-t / (decay_s * 0.25))
            ring = math.sin(TWO_PI * resonance * t) * 0.6 + math.sin(TWO_PI * resonance * 2.7 * t) * 0.25
            out[k] += a * env * (0.55 * burst + 0.45 * ring)

    hit(0, amp)
    if bounce_at is not None:
        hit(int(rate * bounce_at), amp * 0.35)
    return ramp(out, rate, 0.2, 3)


# --- the sounds ----------------------------------------------------------

def zew(freq):
    # Radio call tone: a steady tone with a touch of second harmonic; the
    # frequencies fit a whole number of cycles into the loop.
    return lambda n, rate: tone(n, rate, freq, ((1, 1.0), (2, 0.12)), amp=0.45)


def alarm(n, rate):
    # Two tones in turn, 0.4 s each, each a whole number of cycles.
    half = n // 2
    return tone(half, rate, 1520, ((1, 1.0), (3, 0.1)), amp=0.5) + \
        tone(n - half, rate, 1160, ((1, 1.0), (3, 0.1)), amp=0.5)


def trzask(n, rate):
    # Crackle of a radio channel opening: noise with a few sharp spikes.
    noise = Noise(4242)
    out = []
    for i in range(n):
        t = i / rate
        env = math.exp(-t / 0.03)
        out.append(0.5 * env * noise.next())
    for at, a in ((0.0, 0.8), (0.012, -0.6), (0.031, 0.45), (0.052, -0.3)):
        k = int(at * rate)
        for j in range(40):
            if k + j < n:
                out[k + j] += a * math.exp(-j / 6.0)
    return ramp(out, rate, 0.1, 8)


def kte1(n, rate):
    # Telephone bell: the hammer beats two gongs 25 times a second for about
    # a second, then the bell is quiet until the next ring.
    buf = silence(n)
    ring_s = 1.0
    strikes = int(ring_s * 25)
    for s in range(strikes):
        start = int(s * rate / 25)
        partials = ((1210, 1.0), (2830, 0.45), (4150, 0.2)) if s % 2 == 0 else \
            ((1330, 1.0), (3050, 0.4), (4400, 0.2))
        add_strike(buf, rate, start, partials, 0.09, 0.22, circular=True)
    return buf


def kte2(n, rate):
    # Call buzzer of the key panel: a 500 Hz buzz shaped by the 50 Hz mains.
    out = []
    for i in range(n):
        t = i / rate
        carrier = math.sin(TWO_PI * 500 * t) + 0.35 * math.sin(TWO_PI * 1000 * t) + 0.15 * math.sin(TWO_PI * 1500 * t)
        mod = 0.6 + 0.4 * math.sin(TWO_PI * 50 * t)
        out.append(0.3 * carrier * mod)
    return out


def bell(partials, strikes, decay_s, amp):
    # A continuous electric bell: strikes spread evenly over the loop, the
    # tails wrapping round so the loop is seamless.
    def make(n, rate):
        buf = silence(n)
        for s in range(strikes):
            add_strike(buf, rate, round(s * n / strikes), partials, decay_s, amp, circular=True)
        return buf
    return make


def przerywacz(n, rate):
    # The interrupter's relay: it picks up at the start of each period and
    # drops off half-way, so looping gives an even tick-tack.
    out = relay_click(n, rate, 777, 2300, 0.006, 0.5)
    drop = relay_click(n - n // 2, rate, 778, 1900, 0.005, 0.3)
    for i, v in enumerate(drop):
        out[n // 2 + i] += v
    return out


def erp1(n, rate):
    # Relay of the crossing panel picking up: sharp, with a bounce.
    return relay_click(n, rate, 1001, 3100, 0.008, 0.6, bounce_at=0.011)


def erp2(n, rate):
    # The same relay dropping off: duller and longer.
    return relay_click(n, rate, 2002, 1700, 0.012, 0.5, bounce_at=0.018)


def beeps(pattern, freq):
    # Terminal beeps: (start s, length s) pairs within the loop.
    def make(n, rate):
        out = silence(n)
        for start, length in pattern:
            k = int(start * rate)
            m = int(length * rate)
            b = ramp(tone(m, rate, freq, ((1, 1.0), (3, 0.2)), amp=0.4), rate, 4, 6)
            for i, v in enumerate(b):
                if k + i < n:
                    out[k + i] += v
        return out
    return make


def rasp3(n, rate):
    # Key click of the crossing terminal: a very short high beep.
    return ramp(tone(n, rate, 2400, ((1, 1.0),), amp=0.35), rate, 1, 12)


# name: (rate, data bytes, generator)
SOUNDS = {
    "zew1": (44100, 44100, zew(1160)),
    "zew2": (44100, 44100, zew(1340)),
    "zew3": (44100, 44100, zew(1520)),
    "alarm": (44100, 70560, alarm),
    "trzask": (44100, 8758, trzask),
    "kte1": (44100, 251370, kte1),
    "kte2": (44100, 44100, kte2),
    "dzw": (44100, 136270, bell(((2050, 1.0), (4930, 0.4), (7210, 0.15)), 28, 0.05, 0.45)),
    "przerywacz": (44100, 18000, przerywacz),
    "erp1": (44100, 12416, erp1),
    "erp2": (44100, 13536, erp2),
    "erpdzw": (44100, 131072, bell(((2650, 1.0), (6100, 0.35)), 30, 0.035, 0.4)),
    "rasp1": (44100, 88200, beeps(((0.0, 0.25),), 2000)),
    "rasp2": (44100, 176400, beeps(((0.0, 0.12), (0.2, 0.12), (0.4, 0.12)), 1500)),
    "rasp3": (22050, 1360, rasp3),
}


def to_pcm16(samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 1.0 if peak <= 0.9 else 0.9 / peak
    return b"".join(struct.pack("<h", max(-32768, min(32767, round(v * scale * 32767)))) for v in samples)


def riff(rate, data):
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def build():
    out = {}
    for name, (rate, size, make) in SOUNDS.items():
        samples = make(size // 2, rate)
        assert len(samples) == size // 2, name
        out[name + ".wav"] = riff(rate, to_pcm16(samples))
    return out


def main(argv):
    default_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "sounds")
    out = build()
    if "--check" in argv:
        stale = []
        for name, data in sorted(out.items()):
            path = os.path.join(default_dir, name)
            if not os.path.exists(path):
                stale.append(name + " (missing)")
                continue
            with open(path, "rb") as f:
                if f.read() != data:
                    stale.append(name)
        if stale:
            print("built-in sounds are out of date; run tools/soundgen/soundgen.py:")
            for s in stale:
                print("  data/sounds/" + s)
            return 1
        print("sounds up to date (%d files)" % len(out))
        return 0
    out_dir = argv[1] if len(argv) > 1 else default_dir
    os.makedirs(out_dir, exist_ok=True)
    for name, data in out.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data) - 44} data bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
