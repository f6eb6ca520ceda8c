"""Securities gateway schemas against their transcribed tables, protoc's own encoding of the text
fixtures, and Python classes decoding what the C++ classes wrote.

Run by ctest: ayers_schema_test.py PROTOC PROTO_DIR SAMPLES_EXE
"""

import glob
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import ayers_schema_tables as tables  # noqa: E402
import schema_check  # noqa: E402
from google.protobuf import text_format  # noqa: E402

PROTOC, PROTO_DIR, SAMPLES_EXE = sys.argv[1:4]
SCHEMAS = schema_check.Schemas(PROTOC, PROTO_DIR, ["ayers_type.proto", "ayers_data.proto"])


class AyersSchemaTables(unittest.TestCase):
    def test_ayers_data_fields(self):
        schema_check.check_fields(self, SCHEMAS.files["ayers_data.proto"], tables.AYERS_DATA_FIELDS)

    def test_ayers_type_enums(self):
        schema_check.check_enums(self, SCHEMAS.files["ayers_type.proto"], tables.AYERS_TYPE_ENUMS)

    def test_ayers_data_ends_with_proto_version(self):
        enums = SCHEMAS.files["ayers_data.proto"].enum_type
        self.assertEqual([(e.name, [(v.name, v.number) for v in e.value]) for e in enums],
                         [("ProtoVersion", [("VERSION_0", 0), ("VERSION_1", 1)])])


class AyersSchemaFacts(unittest.TestCase):
    def test_counts_imports_and_options(self):
        for name, messages, enums, imports in [("ayers_type.proto", 0, 19, []),
                                               ("ayers_data.proto", 76, 1, ["ayers_type.proto"])]:
            with self.subTest(file=name):
                f = SCHEMAS.files[name]
                self.assertEqual((f.package, f.syntax), ("norva.ayers_gateway", "proto3"))
                self.assertEqual((len(f.message_type), len(f.enum_type)), (messages, enums))
                self.assertEqual(list(f.dependency), imports)
                self.assertEqual([d.name for d, _ in f.options.ListFields()], ["java_multiple_files"])

    def test_type_ids_run_from_1000_to_1075(self):
        names = [m.name for m in SCHEMAS.files["ayers_data.proto"].message_type]
        ids = {name: 1000 + i for i, name in enumerate(names)}
        self.assertEqual((ids["TradeMsgCarrier"], ids["ClientAuthRsp"], ids["QryClientOrderSubRsp"],
                          ids["MultiTradeChargeRsp"], ids["MultiOrderTradeAllocationRsp"]),
                         (1000, 1007, 1044, 1054, 1075))

    def test_only_condition_code_is_deprecated(self):
        flagged = [(m.name, f.name) for m in SCHEMAS.files["ayers_data.proto"].message_type
                   for f in m.field if f.options.deprecated]
        self.assertEqual(flagged, [("OrderActionAddReq", "condition_code")])


class AyersWireAgainstProtoc(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dump = tempfile.TemporaryDirectory()
        env = dict(os.environ, NORVA_PROTO_DUMP_DIR=cls.dump.name)
        subprocess.run([SAMPLES_EXE, "--gtest_filter=AyersSamples.*"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        cls.fixtures = sorted(glob.glob(os.path.join(HERE, "fixtures", "*.txtpb")))

    def cpp_bytes(self, name):
        with open(os.path.join(self.dump.name, name + ".bin"), "rb") as f:
            return f.read()

    def test_every_fixture_has_a_sample(self):
        self.assertEqual(len(self.fixtures), 6)

    def test_cpp_encoding_equals_protoc_encoding(self):
        for fixture in self.fixtures:
            name = os.path.basename(fixture)[:-len(".txtpb")]
            with self.subTest(fixture=name):
                type_name, text = schema_check.read_fixture(fixture)
                golden = SCHEMAS.encode_text("ayers_data.proto", type_name, text)
                self.assertEqual(self.cpp_bytes(name).hex(" "), golden.hex(" "))

    def test_python_classes_decode_what_cpp_wrote(self):
        module = SCHEMAS.module("ayers_data.proto")
        for fixture in self.fixtures:
            name = os.path.basename(fixture)[:-len(".txtpb")]
            with self.subTest(fixture=name):
                type_name, text = schema_check.read_fixture(fixture)
                cls = getattr(module, type_name.rsplit(".", 1)[1])
                decoded = cls.FromString(self.cpp_bytes(name))
                self.assertEqual(decoded, text_format.Parse(text, cls()))
                self.assertEqual(decoded.SerializeToString(), self.cpp_bytes(name))

    def test_python_sees_the_values_cpp_set(self):
        module = SCHEMAS.module("ayers_data.proto")
        rec = module.QryClientOrderSubRsp.FromString(self.cpp_bytes("order_record"))
        self.assertEqual(rec.order_no, "700123")
        self.assertEqual(rec.product_name_gb, "腾讯控股")
        self.assertEqual(rec.msgid, 2**64 - 1)
        self.assertEqual(module.QryClientOrderSubRsp.DESCRIPTOR.fields_by_name["exchange_code"]
                         .enum_type.values_by_number[rec.exchange_code].name, "SEHK")
        carrier = module.TradeMsgCarrier.FromString(self.cpp_bytes("carrier"))
        self.assertEqual(carrier.ret.ayers_errcode, "Error.InactiveUserLogin,=key,3")
        self.assertEqual(carrier.data, b"\xff\x00")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
