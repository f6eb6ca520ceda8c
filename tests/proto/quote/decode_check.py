"""Decodes bytes written by the C++ code with the python classes generated from the same schemas.

Usage: decode_check.py <generated python dir> <full message name> <binary file>
Prints the one-line text form (UTF-8, not escaped) and the hex of the re-encoded message.
"""
import sys

sys.path.insert(0, sys.argv[1])

from google.protobuf import symbol_database, text_format  # noqa: E402

import base_msg_def_pb2  # noqa: E402,F401
import common_msg_def_pb2  # noqa: E402,F401
import quote_msg_def_pb2  # noqa: E402,F401

message_class = symbol_database.Default().GetSymbol(sys.argv[2])
message = message_class()
with open(sys.argv[3], 'rb') as data:
    message.ParseFromString(data.read())
print(text_format.MessageToString(message, as_utf8=True, as_one_line=True))
print(message.SerializeToString().hex())
