#!/usr/bin/env python3
"""Reads and edits the game's settings file (KR7Vindledemo.hst) the way the game writes it: a
68-byte header (product id, version text, seeded MD5 of everything after byte 64, record length),
then the zlib-packed 3,336-byte record. Used by the program tests to set what the network wizard
would set.

    settings_record.py FILE check
    settings_record.py FILE set NAME VALUE [NAME VALUE ...]
    settings_record.py FILE get NAME [NAME ...]      (one value a line)
"""
import hashlib
import struct
import sys
import zlib

RECORD_SIZE = 3336
FIELDS = {
    # name: (offset, kind)
    "bFullscreen": (3056, "u8"),
    "bLetterbox": (3057, "u8"),
    "bShowFps": (3060, "u8"),
    "soundVolume": (3068, "i32"),
    "musicVolume": (3072, "i32"),
    "bNetworkConfigured": (3132, "u8"),
    "masterServer": (3136, "address"),
    "maxPlayers": (3156, "i32"),
    "searchRange": (3160, "i32"),
    "serverPort": (3164, "i32"),
}


def seed_for(file_name, version):
    digest = hashlib.md5(file_name.encode() + b"\0" + version.encode()).digest()
    return digest[0:4]


def digest_of(seed, packed):
    return hashlib.md5(seed + packed).digest()


def read(path):
    data = open(path, "rb").read()
    version = data[32:48].split(b"\0")[0].decode()
    seed = seed_for(path.rsplit("/", 1)[-1], version)
    if digest_of(seed, data[64:]) != data[48:64]:
        raise SystemExit("settings_record: the digest of %s does not match" % path)
    (length,) = struct.unpack_from("<i", data, 64)
    record = bytearray(zlib.decompress(data[68:]))
    if length != RECORD_SIZE or len(record) != RECORD_SIZE:
        raise SystemExit("settings_record: unexpected record length %d" % len(record))
    return data[:48], seed, record


def write(path, front, seed, record):
    packed = struct.pack("<i", len(record)) + zlib.compress(bytes(record))
    data = front + digest_of(seed, packed) + packed
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    import os
    os.replace(tmp, path)


def set_field(record, name, value):
    offset, kind = FIELDS[name]
    if kind == "u8":
        record[offset] = int(value) & 0xFF
    elif kind == "i32":
        struct.pack_into("<i", record, offset, int(value))
    elif kind == "address":
        host, port = value.rsplit(":", 1)
        ip = bytes(int(x) for x in host.split("."))
        record[offset:offset + 16] = bytes([0, 2]) + struct.pack(">H", int(port)) + ip + bytes(8)


def get_field(record, name):
    offset, kind = FIELDS[name]
    if kind == "u8":
        return str(record[offset])
    if kind == "i32":
        return str(struct.unpack_from("<i", record, offset)[0])
    port = struct.unpack_from(">H", record, offset + 2)[0]
    return "%s:%d" % (".".join(str(b) for b in record[offset + 4:offset + 8]), port)


def main():
    path, command = sys.argv[1], sys.argv[2]
    front, seed, record = read(path)
    if command == "check":
        print("ok")
        return
    args = sys.argv[3:]
    if command == "get":
        for name in args:
            print(get_field(record, name))
        return
    for name, value in zip(args[0::2], args[1::2]):
        set_field(record, name, value)
    write(path, front, seed, record)


if __name__ == "__main__":
    main()
