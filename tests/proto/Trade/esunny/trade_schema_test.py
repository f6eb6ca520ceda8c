"""Futures trade-gateway and trade common schemas against their transcribed tables, protoc's own
encoding of the text fixtures, and Python classes decoding what the C++ classes wrote.

Run by ctest: trade_schema_test.py PROTOC PROTO_DIR SAMPLES_EXE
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

import schema_check  # noqa: E402
import trade_schema_tables as tables  # noqa: E402
from google.protobuf import text_format  # noqa: E402

PROTOC, PROTO_DIR, SAMPLES_EXE = sys.argv[1:4]
FILES = ["trade_common_type_def.proto", "trade_common_msg_def.proto", "trade_type_def.proto",
         "trade_msg_def.proto"]
SCHEMAS = schema_check.Schemas(PROTOC, PROTO_DIR, FILES)


class TradeSchemaTables(unittest.TestCase):
    def test_trade_msg_def_fields(self):
        schema_check.check_fields(self, SCHEMAS.files["trade_msg_def.proto"], tables.TRADE_MSG_FIELDS)

    def test_trade_common_msg_def_fields(self):
        schema_check.check_fields(self, SCHEMAS.files["trade_common_msg_def.proto"],
                                  tables.TRADE_COMMON_MSG_FIELDS)

    def test_trade_type_def_enums(self):
        schema_check.check_enums(self, SCHEMAS.files["trade_type_def.proto"], tables.TRADE_TYPE_ENUMS)

    def test_trade_common_type_def_enums(self):
        schema_check.check_enums(self, SCHEMAS.files["trade_common_type_def.proto"],
                                 tables.TRADE_COMMON_TYPE_ENUMS)

    def test_trade_msg_def_ends_with_proto_version(self):
        enums = SCHEMAS.files["trade_msg_def.proto"].enum_type
        self.assertEqual([(e.name, [(v.name, v.number) for v in e.value]) for e in enums],
                         [("ProtoVersion", [("VERSION_0", 0), ("VERSION_1", 1)])])


class TradeSchemaFacts(unittest.TestCase):
    def test_embedded_descriptor_of_trade_msg_def_is_19035_bytes(self):
        self.assertEqual(SCHEMAS.embedded_size("trade_msg_def.proto"), 19035)

    def test_counts_imports_and_options(self):
        rows = [
            ("trade_common_type_def.proto", "norva.trade.common", 0, 19, []),
            ("trade_common_msg_def.proto", "norva.trade.common", 14, 0, ["trade_common_type_def.proto"]),
            ("trade_type_def.proto", "norva.trade_gateway", 0, 25, []),
            ("trade_msg_def.proto", "norva.trade_gateway", 78, 1,
             ["trade_common_type_def.proto", "trade_type_def.proto"]),
        ]
        for name, package, messages, enums, imports in rows:
            with self.subTest(file=name):
                f = SCHEMAS.files[name]
                self.assertEqual((f.package, f.syntax), (package, "proto3"))
                self.assertEqual((len(f.message_type), len(f.enum_type)), (messages, enums))
                self.assertEqual(list(f.dependency), imports)
                self.assertTrue(f.options.java_multiple_files)
                self.assertEqual(f.options.ListFields()[0][0].name, "java_multiple_files")
                self.assertEqual(len(f.options.ListFields()), 1)
                self.assertFalse(f.service)

    def test_type_ids_from_positions(self):
        rows = [("trade_msg_def.proto", 800, {"QueryFutureBalanceReq": 820, "FutureBalance": 821,
                                               "PositionInfo": 833, "InsertOrderReq": 848,
                                               "ContactInfo": 874, "SetVertificateCodeReq": 877}),
                ("trade_common_msg_def.proto", 600, {"HeartReqMsg": 600, "InstrumentInfos": 613})]
        for name, base, ids in rows:
            positions = {m.name: i for i, m in enumerate(SCHEMAS.files[name].message_type)}
            for message, want in ids.items():
                with self.subTest(message=message):
                    self.assertEqual(base + positions[message], want)


class TradeWireAgainstProtoc(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dump = tempfile.TemporaryDirectory()
        env = dict(os.environ, NORVA_PROTO_DUMP_DIR=cls.dump.name)
        subprocess.run([SAMPLES_EXE, "--gtest_filter=TradeSamples.*"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        cls.fixtures = sorted(glob.glob(os.path.join(HERE, "fixtures", "*.txtpb")))

    def proto_file_of(self, type_name):
        return "trade_common_msg_def.proto" if type_name.startswith("norva.trade.common.") \
            else "trade_msg_def.proto"

    def cpp_bytes(self, fixture):
        name = os.path.basename(fixture)[:-len(".txtpb")]
        with open(os.path.join(self.dump.name, name + ".bin"), "rb") as f:
            return f.read()

    def test_every_fixture_has_a_sample(self):
        self.assertEqual(len(self.fixtures), 7)
        for fixture in self.fixtures:
            self.assertTrue(self.cpp_bytes(fixture))

    def test_cpp_encoding_equals_protoc_encoding(self):
        for fixture in self.fixtures:
            with self.subTest(fixture=os.path.basename(fixture)):
                type_name, text = schema_check.read_fixture(fixture)
                golden = SCHEMAS.encode_text(self.proto_file_of(type_name), type_name, text)
                self.assertEqual(self.cpp_bytes(fixture).hex(" "), golden.hex(" "))

    def test_python_classes_decode_what_cpp_wrote(self):
        for fixture in self.fixtures:
            with self.subTest(fixture=os.path.basename(fixture)):
                type_name, text = schema_check.read_fixture(fixture)
                module = SCHEMAS.module(self.proto_file_of(type_name))
                cls = getattr(module, type_name.rsplit(".", 1)[1])
                decoded = cls.FromString(self.cpp_bytes(fixture))
                self.assertEqual(decoded, text_format.Parse(text, cls()))
                self.assertEqual(decoded.SerializeToString(), self.cpp_bytes(fixture))

    def test_python_sees_the_values_cpp_set(self):
        module = SCHEMAS.module("trade_msg_def.proto")
        order = module.FutureOrderInfo.FromString(self.cpp_bytes(os.path.join(HERE, "order.txtpb")))
        self.assertEqual(module.FutureOrderInfo.DESCRIPTOR.fields_by_name["state"].enum_type
                         .values_by_number[order.state].name, "FAIL")
        self.assertEqual(order.error_text, "没有绑定二次认证信息")
        self.assertTrue(order.HasField("ret"))
        carrier = module.TradeMsgCarrier.FromString(self.cpp_bytes(os.path.join(HERE, "carrier.txtpb")))
        self.assertEqual(carrier.data, b"\x08\x01\x00\xff")
        self.assertEqual(carrier.ret.gts_errcode, -7)
        common = SCHEMAS.module("trade_common_msg_def.proto")
        instr = common.InstrumentInfo.FromString(self.cpp_bytes(os.path.join(HERE, "instrument.txtpb")))
        self.assertEqual(instr.WhichOneof("instrData"), "future")
        self.assertEqual(instr.future.market_order_qty.max_order_qty, 10)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
