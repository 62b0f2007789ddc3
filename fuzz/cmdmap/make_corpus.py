#!/usr/bin/env python3
# Regenerates fuzz/corpus/cmdmap: binding words of a 47-command map and a burst of steps.
#   fuzz/cmdmap/make_corpus.py
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "corpus", "cmdmap")
os.makedirs(out, exist_ok=True)


def word(key=0, key2=0, joy=0, mouse=0):
    return struct.pack("<I", key | key2 << 11 | joy << 22 | mouse << 26)


def steps(*triples):
    return b"".join(bytes(t) for t in triples)


# Keys W, S, A, D with arrows, a few buttons; Ctrl-Shift-B on command 9.
bound = bytearray(word() * 47)
for command, binding in {1: word(0x11, 0xC8, 1, 1), 2: word(0x1F, 0xD0, 0, 2), 3: word(0x1E),
                         4: word(0x20), 5: word(0x0F, 0, 2), 7: word(0x39, 0, 3, 3),
                         9: word(0x630), 10: word(0x41E, 0x21E)}.items():
    bound[command * 4:command * 4 + 4] = binding
burst = steps((0, 0x11, 0), (6, 0, 1), (0, 0x1D, 0), (0, 0x30, 0), (0, 0x2A, 0), (6, 0, 1),
              (2, 3, 250), (3, 0, 1), (4, 1, 0), (5, 1, 1), (6, 0, 1), (7, 0, 0), (0, 0x0F, 0),
              (6, 0, 1), (7, 1, 0), (1, 0x11, 0), (1, 0x1D, 0), (6, 0, 0), (7, 5, 0), (7, 6, 0))
with open(os.path.join(out, "bound_burst"), "wb") as f:
    f.write(bytes(bound) + burst)
# Every field at its largest: keys past the key table, joystick button 15, the middle button.
with open(os.path.join(out, "damaged"), "wb") as f:
    f.write(b"\xff" * 188 + steps((0, 0xFF, 0), (0, 0xDE, 0), (3, 2, 1), (6, 0, 1), (7, 2, 0)))
# Handlers that push and pop as keys arrive in the same poll.
with open(os.path.join(out, "push_pop"), "wb") as f:
    f.write(bytes(bound) + steps((7, 8, 5), (7, 8, 7), (0, 0x1F, 0), (0, 0x1E, 0), (0, 0x20, 0),
                                 (6, 0, 1), (7, 1, 0), (7, 1, 0), (6, 0, 1)))
with open(os.path.join(out, "short"), "wb") as f:
    f.write(b"\x11\x00")
