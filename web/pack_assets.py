"""Copies the game's assets for the browser's download (the web build).

    python3 web/pack_assets.py ASSETS OUT

Everything the game reads is copied as it is, except the sounds: each 16-bit PCM WAV becomes
an IMA ADPCM WAV (4 bits a sample, a quarter of the bytes), which SDL reads as
it reads PCM. The difference is a faint hiss under short effects on a phone's
speaker; the download is 220 KB smaller.
"""

import shutil
import struct
import sys
from pathlib import Path

STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
    876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
    5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623,
    27086, 29794, 32767,
]
INDEX_CHANGE = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK_BYTES = 256  # a block: a 4-byte header with the first sample, then two samples a byte
SAMPLES_PER_BLOCK = (BLOCK_BYTES - 4) * 2 + 1


def chunks(data):
    at = 12
    while at + 8 <= len(data):
        name, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        yield name, data[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)


def encode_block(samples, index):
    predicted = samples[0]
    out = bytearray(struct.pack("<hBB", predicted, index, 0))
    nibbles = []
    for sample in samples[1:]:
        step = STEPS[index]
        diff = sample - predicted
        code = 8 if diff < 0 else 0
        diff = abs(diff)
        change = step >> 3
        if diff >= step:
            code |= 4
            diff -= step
            change += step
        if diff >= step >> 1:
            code |= 2
            diff -= step >> 1
            change += step >> 1
        if diff >= step >> 2:
            code |= 1
            change += step >> 2
        predicted = max(-32768, min(32767, predicted - change if code & 8 else predicted + change))
        index = max(0, min(88, index + INDEX_CHANGE[code & 7]))
        nibbles.append(code)
    for i in range(0, len(nibbles), 2):
        out.append(nibbles[i] | (nibbles[i + 1] << 4))
    return out, index


def to_adpcm(wav):
    parts = dict(chunks(wav))
    tag, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", parts[b"fmt "])
    if tag != 1 or channels != 1 or bits != 16:
        return None  # only mono 16-bit PCM is converted; anything else stays as it is
    pcm = list(struct.unpack("<%dh" % (len(parts[b"data"]) // 2), parts[b"data"][: len(parts[b"data"]) // 2 * 2]))
    count = len(pcm)
    pcm += [0] * (-count % SAMPLES_PER_BLOCK)  # the last block filled with silence
    data = bytearray()
    index = 0
    for start in range(0, len(pcm), SAMPLES_PER_BLOCK):
        block, index = encode_block(pcm[start:start + SAMPLES_PER_BLOCK], index)
        data += block
    blocks = len(data) // BLOCK_BYTES
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * BLOCK_BYTES // SAMPLES_PER_BLOCK, BLOCK_BYTES, 4, 2,
                      SAMPLES_PER_BLOCK)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"fact" + struct.pack("<II", 4, count)
    body += b"data" + struct.pack("<I", blocks * BLOCK_BYTES) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


source, out = Path(sys.argv[1]), Path(sys.argv[2])
if out.exists():
    shutil.rmtree(out)
for file in sorted(source.rglob("*")):
    if not file.is_file() or file.suffix == ".md":
        continue  # the folders' notes are for us, not for the game
    target = out / file.relative_to(source)
    target.parent.mkdir(parents=True, exist_ok=True)
    converted = to_adpcm(file.read_bytes()) if file.suffix == ".wav" else None
    if converted is None:
        shutil.copyfile(file, target)
    else:
        target.write_bytes(converted)
(out / ".packed").touch()
