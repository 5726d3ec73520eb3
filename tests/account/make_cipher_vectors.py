#!/usr/bin/env python3
"""Writes cipher_vectors.txt: stored credentials made with the openssl command
line alone, so the tests compare our cipher with an outside implementation.

Key and IV follow EVP_BytesToKey (SHA-1, 5 rounds) computed with `openssl dgst`;
the encryption is `openssl enc -aes-256-cbc` over the text and its NUL.
Run: python3 tests/account/make_cipher_vectors.py
"""
import pathlib
import struct
import subprocess

PASSPHRASE = b"GRANOLITE"
# The two salt words, in the byte order of the target machine (little-endian).
SALT = struct.pack("<II", 0x5D3A91C7, 0x0BE46F28)
ROUNDS = 5

VECTORS = [
    ("empty", ""),
    ("access code", "4711"),
    ("15 characters", "fifteen-chars!!"),
    ("16 characters", "Quillboard-16chr"),
    ("64 characters", "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_"),
    ("backslash", "dom\\\\user"),
    ("non-ASCII", "Grüße Ωmega ção"),
]


def sha1(data):
    return subprocess.run(["openssl", "dgst", "-sha1", "-binary"], input=data,
                          stdout=subprocess.PIPE, check=True).stdout


def bytes_to_key():
    material, block = b"", b""
    while len(material) < 48:
        block = sha1(block + PASSPHRASE + SALT)
        for _ in range(ROUNDS - 1):
            block = sha1(block)
        material += block
    return material[:32], material[32:48]


def enc(key, iv, data, decrypt=False):
    args = ["openssl", "enc", "-aes-256-cbc", "-K", key.hex(), "-iv", iv.hex()]
    if decrypt:
        args.append("-d")
    return subprocess.run(args, input=data, stdout=subprocess.PIPE, check=True).stdout


def main():
    key, iv = bytes_to_key()
    lines = ["# name\tclear text (UTF-8, hex)\tstored form; made by make_cipher_vectors.py"]
    for name, text in VECTORS:
        clear = text.encode("utf-8")
        cipher = enc(key, iv, clear + b"\0")
        assert enc(key, iv, cipher, decrypt=True) == clear + b"\0"
        assert len(cipher) == 16 * ((len(clear) + 1) // 16 + 1)
        lines.append(f"{name}\t{clear.hex()}\t{cipher.hex()}")
    out = pathlib.Path(__file__).resolve().parent / "cipher_vectors.txt"
    out.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
