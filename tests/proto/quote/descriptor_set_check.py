"""Independent check of the quote family's schemas through protoc's descriptor set.

Usage: descriptor_set_check.py <protoc> <schema dir> <schema_fields.tsv> <output .pb>
Compares message counts and order, field numbers, names, types, labels and oneofs with the
transcribed table, and the length of each file's descriptor as the compiler embeds it.
"""
import subprocess
import sys

from google.protobuf import descriptor_pb2

protoc, schema_dir, table_path, out_path = sys.argv[1:5]
FILES = ['base_msg_def.proto', 'common_type_def.proto', 'common_msg_def.proto',
         'quote_type_def.proto', 'quote_msg_def.proto']
subprocess.check_call([protoc, '-I' + schema_dir, '--descriptor_set_out=' + out_path] + FILES,
                      cwd=schema_dir)
descriptor_set = descriptor_pb2.FileDescriptorSet()
with open(out_path, 'rb') as data:
    descriptor_set.ParseFromString(data.read())

SCALARS = {
    descriptor_pb2.FieldDescriptorProto.TYPE_DOUBLE: 'double',
    descriptor_pb2.FieldDescriptorProto.TYPE_FLOAT: 'float',
    descriptor_pb2.FieldDescriptorProto.TYPE_INT64: 'int64',
    descriptor_pb2.FieldDescriptorProto.TYPE_UINT64: 'uint64',
    descriptor_pb2.FieldDescriptorProto.TYPE_INT32: 'int32',
    descriptor_pb2.FieldDescriptorProto.TYPE_UINT32: 'uint32',
    descriptor_pb2.FieldDescriptorProto.TYPE_BOOL: 'bool',
    descriptor_pb2.FieldDescriptorProto.TYPE_STRING: 'string',
    descriptor_pb2.FieldDescriptorProto.TYPE_BYTES: 'bytes',
    descriptor_pb2.FieldDescriptorProto.TYPE_SINT32: 'sint32',
    descriptor_pb2.FieldDescriptorProto.TYPE_SINT64: 'sint64',
}
LAYOUT = {  # file: (messages, enums, embedded descriptor length or None)
    'base_msg_def.proto': (2, 1, None),
    'common_type_def.proto': (0, 20, 6688),
    'common_msg_def.proto': (31, 5, 7666),
    'quote_type_def.proto': (0, 23, 7468),
    'quote_msg_def.proto': (168, 1, 35109),
}

failures = []
rows = []
for file_proto in descriptor_set.file:
    messages, enums, length = LAYOUT[file_proto.name]
    if (len(file_proto.message_type), len(file_proto.enum_type)) != (messages, enums):
        failures.append('%s: %d messages, %d enums' % (
            file_proto.name, len(file_proto.message_type), len(file_proto.enum_type)))
    if file_proto.syntax != 'proto3' or str(file_proto.options).strip() != \
            'java_multiple_files: true':
        failures.append('%s: syntax or options differ' % file_proto.name)
    for message in file_proto.message_type:
        for field in message.field:
            if field.type == descriptor_pb2.FieldDescriptorProto.TYPE_ENUM:
                type_text = 'enum ' + field.type_name.lstrip('.')
            elif field.type == descriptor_pb2.FieldDescriptorProto.TYPE_MESSAGE:
                type_text = 'message ' + field.type_name.lstrip('.')
            else:
                type_text = SCALARS[field.type]
            label = 'repeated' if field.label == field.LABEL_REPEATED else 'optional'
            oneof = message.oneof_decl[field.oneof_index].name \
                if field.HasField('oneof_index') else '-'
            rows.append('\t'.join([file_proto.package + '.' + message.name, str(field.number),
                                   field.name, type_text, label, oneof]))
            # The embedded form carries no json names.
            field.ClearField('json_name')
    if length is not None and file_proto.ByteSize() != length:
        failures.append('%s: embedded descriptor %d bytes, want %d' % (
            file_proto.name, file_proto.ByteSize(), length))

with open(table_path, encoding='utf-8') as table:
    expected = [line.rstrip('\n') for line in table if line.strip() and not line.startswith('#')]
if rows != expected:
    for index, (got, want) in enumerate(zip(rows, expected)):
        if got != want:
            failures.append('row %d: got %r, want %r' % (index, got, want))
            break
    if len(rows) != len(expected):
        failures.append('%d fields, table has %d' % (len(rows), len(expected)))

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
