"""Shared helpers of the schema checks: compiling schema files with protoc into descriptor sets
and Python classes, and comparing descriptors with transcribed field and enum tables."""

import importlib
import os
import subprocess
import sys
import tempfile

from google.protobuf import descriptor_pb2

FD = descriptor_pb2.FieldDescriptorProto
SCALARS = {
    FD.TYPE_DOUBLE: "double", FD.TYPE_INT64: "int64", FD.TYPE_UINT64: "uint64",
    FD.TYPE_INT32: "int32", FD.TYPE_BOOL: "bool", FD.TYPE_STRING: "string",
    FD.TYPE_BYTES: "bytes", FD.TYPE_UINT32: "uint32",
}


def parse_field_table(text):
    """{message: [(number, name, type, repeated, oneof)]} in table order."""
    table = {}
    for line in text.strip().splitlines():
        parts = line.split()
        msg, number, name, typ = parts[0], int(parts[1]), parts[2], parts[3]
        repeated = "repeated" in parts[4:]
        oneof = next((p[6:] for p in parts[4:] if p.startswith("oneof=")), "")
        table.setdefault(msg, []).append((number, name, typ, repeated, oneof))
    return table


def parse_enum_table(text):
    table = {}
    for line in text.strip().splitlines():
        name, values = line.split(":", 1)
        table[name] = [(v.split("=")[0], int(v.split("=")[1])) for v in values.split()]
    return table


def qualify(typ, package):
    if typ in SCALARS.values():
        return typ
    return "." + (typ if typ.startswith("norva.") else package + "." + typ)


def describe_field(field, message):
    typ = SCALARS.get(field.type) or field.type_name
    oneof = message.oneof_decl[field.oneof_index].name if field.HasField("oneof_index") else ""
    return (field.number, field.name, typ, field.label == FD.LABEL_REPEATED, oneof)


class Schemas:
    """Compiles the given .proto files of one import root once per run."""

    def __init__(self, protoc, proto_dir, files):
        self.protoc, self.proto_dir = protoc, proto_dir
        self.tmp = tempfile.TemporaryDirectory()
        out = os.path.join(self.tmp.name, "set.pb")
        subprocess.run([protoc, "-I" + proto_dir, "--include_imports", "--descriptor_set_out=" + out]
                       + files, check=True)
        fds = descriptor_pb2.FileDescriptorSet()
        with open(out, "rb") as f:
            fds.ParseFromString(f.read())
        self.files = {f.name: f for f in fds.file}
        self.py_dir = os.path.join(self.tmp.name, "py")
        os.mkdir(self.py_dir)
        subprocess.run([protoc, "-I" + proto_dir, "--python_out=" + self.py_dir] + files, check=True)

    def module(self, proto_name):
        if self.py_dir not in sys.path:
            sys.path.insert(0, self.py_dir)
        return importlib.import_module(proto_name[:-len(".proto")] + "_pb2")

    def encode_text(self, proto_file, type_name, text):
        return subprocess.run([self.protoc, "-I" + self.proto_dir, "--encode=" + type_name, proto_file],
                              input=text.encode("utf-8"), capture_output=True, check=True).stdout

    def embedded_size(self, proto_name):
        """Size of the FileDescriptorProto that the C++ generator embeds: no json names, no source info."""
        proto = descriptor_pb2.FileDescriptorProto()
        proto.CopyFrom(self.files[proto_name])
        for message in proto.message_type:
            for field in message.field:
                field.ClearField("json_name")
        return len(proto.SerializeToString())


def check_fields(case, file_proto, table_text):
    table = parse_field_table(table_text)
    case.assertEqual([m.name for m in file_proto.message_type], list(table), "message order")
    for message in file_proto.message_type:
        with case.subTest(message=message.name):
            case.assertEqual(len(message.nested_type), 0)
            want = [(n, name, qualify(t, file_proto.package), rep, oneof)
                    for n, name, t, rep, oneof in table[message.name]]
            case.assertEqual([describe_field(f, message) for f in message.field], want)


def check_enums(case, file_proto, table_text):
    table = parse_enum_table(table_text)
    case.assertEqual([e.name for e in file_proto.enum_type], list(table), "enum order")
    for enum in file_proto.enum_type:
        with case.subTest(enum=enum.name):
            case.assertEqual([(v.name, v.number) for v in enum.value], table[enum.name])


def read_fixture(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    type_name = text.splitlines()[0].lstrip("# ").strip()
    return type_name, text
