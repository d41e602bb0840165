#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a Qt message catalogue (.qm) with only the messages of the named contexts.

Qt's catalogue for its base module holds some 1,700 messages (SQL drivers, sockets,
printing, file dialogs...); the program can show a few dozen of them. What is kept is
kept byte for byte, with its place in the lookup table.

Usage: qt-catalogue.py INPUT.qm OUTPUT.qm CONTEXT...
"""
import struct
import sys

MAGIC = bytes.fromhex('3cb86418caef9c95cd211cbf60a1bddd')
HASHES, MESSAGES = 0x42, 0x69
# A message's fields: an end mark, strings of UTF-16 (a length of ~0 is a null string) or
# of bytes, and marks without data.
END, UTF16, BYTES, MARKS = 1, (2, 3, 4), (6, 7, 8), (5, 9)
CONTEXT = 7


def blocks(data):
    if data[:16] != MAGIC:
        raise SystemExit('not a Qt message catalogue')
    at = 16
    while at < len(data):
        tag, length = data[at], struct.unpack_from('>I', data, at + 1)[0]
        yield tag, data[at + 5:at + 5 + length]
        at += 5 + length


def messages(block):
    """(offset, bytes, context) of each message, in order."""
    at = 0
    while at < len(block):
        start, context = at, None
        while True:
            tag = block[at]
            at += 1
            if tag == END:
                break
            if tag in UTF16 or tag in BYTES:
                length = struct.unpack_from('>I', block, at)[0]
                at += 4
                if tag == CONTEXT:
                    context = block[at:at + length].decode('latin-1')
                if length != 0xFFFFFFFF:
                    at += length
            elif tag not in MARKS:
                raise SystemExit(f'unknown field {tag} in a message')
        yield start, block[start:at], context


def trim(data, contexts):
    parts = dict(blocks(data))
    if MESSAGES not in parts:
        return data
    kept, moved = bytearray(), {}
    for offset, message, context in messages(parts[MESSAGES]):
        if context in contexts:
            moved[offset] = len(kept)
            kept += message
    table = bytearray()
    for at in range(0, len(parts[HASHES]), 8):
        hash_, offset = struct.unpack_from('>II', parts[HASHES], at)
        if offset in moved:
            table += struct.pack('>II', hash_, moved[offset])
    parts[HASHES], parts[MESSAGES] = bytes(table), bytes(kept)
    out = bytearray(MAGIC)
    for tag, part in parts.items():
        out += struct.pack('>BI', tag, len(part)) + part
    return bytes(out)


if __name__ == '__main__':
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    with open(sys.argv[1], 'rb') as source:
        trimmed = trim(source.read(), set(sys.argv[3:]))
    with open(sys.argv[2], 'wb') as target:
        target.write(trimmed)
