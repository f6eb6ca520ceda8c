#!/usr/bin/python3
"""Key and IV of AES-256-CFB for a pass phrase, derived the way OpenSSL's EVP_BytesToKey defines it
(SHA-1, no salt, 5 iterations). Argument: the pass phrase in hex ("" for the empty phrase).
Prints the key and the IV in hex on one line."""
import hashlib
import sys

KEY_LEN, IV_LEN, COUNT = 32, 16, 5


def bytes_to_key(data: bytes) -> bytes:
    out, block = b"", b""
    while len(out) < KEY_LEN + IV_LEN:
        block = hashlib.sha1(block + data).digest()
        for _ in range(COUNT - 1):
            block = hashlib.sha1(block).digest()
        out += block
    return out[: KEY_LEN + IV_LEN]


if __name__ == "__main__":
    material = bytes_to_key(bytes.fromhex(sys.argv[1] if len(sys.argv) > 1 else ""))
    print(material[:KEY_LEN].hex(), material[KEY_LEN:].hex())
