#!/usr/bin/env python3
"""A small master server for the network program test, on a loopback UDP port: it answers every
heartbeat that asks for a reply with "registered" (type 2, a 5-second interval), pairs the first two
registered games (the first hosts, the second joins) with a match message (type 3) to each, and
forgets a game that unregisters (type 4). Writes its port to the file given, and what it does to
standard output. Ends after the given number of seconds.

    fake_master_server.py <port file> <seconds>
"""
import select
import socket
import struct
import sys
import time

MARKER = b"\xfb\xfc\xfd\xfe"


def registered(interval):
    return bytes([0x02]) + struct.pack("<f", interval)


def match(host, peer):
    ip, port = peer
    ip_value = struct.unpack(">I", socket.inet_aton(ip))[0]
    # type 3, the host bit, the peer's address (raw 32-bit address, little-endian port), location 0.
    return bytes([0x03, 0x01 if host else 0x00]) + struct.pack("<IH", ip_value, port) + bytes(6)


def main():
    port_file, seconds = sys.argv[1], float(sys.argv[2])
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("127.0.0.1", 0))
    with open(port_file, "w") as f:
        f.write(str(s.getsockname()[1]))
    games = []       # addresses of registered games, in order
    matched = set()
    end = time.time() + seconds
    while time.time() < end:
        ready, _, _ = select.select([s], [], [], 0.2)
        if not ready:
            continue
        data, source = s.recvfrom(2048)
        if len(data) < 5 or data[:4] != MARKER:
            print("ignored %d bytes from %s:%d" % (len(data), source[0], source[1]), flush=True)
            continue
        kind = data[4]
        if kind == 0x04:
            print("unregister from %s:%d" % source, flush=True)
            if source in games:
                games.remove(source)
            continue
        if kind != 0x01 or len(data) < 10:
            continue
        bits = data[9]
        in_game, reply = bits & 1, bits & 2
        print("heartbeat from %s:%d in-game=%d reply=%d" % (source[0], source[1], in_game, reply >> 1), flush=True)
        if reply:
            s.sendto(registered(5.0), source)
            if source not in games:
                games.append(source)
        waiting = [g for g in games if g not in matched]
        if len(waiting) >= 2:
            host, joiner = waiting[0], waiting[1]
            s.sendto(match(True, joiner), host)
            s.sendto(match(False, host), joiner)
            matched.update([host, joiner])
            print("matched %s:%d (host) with %s:%d" % (host + joiner), flush=True)


if __name__ == "__main__":
    main()
