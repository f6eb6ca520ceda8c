"""Python classes generated from the data-center and calculation schemas decode what the C++
classes wrote, and protoc's text encoder produces the same bytes for the golden samples."""

import argparse
import os
import subprocess
import sys
import tempfile
import unittest

ARGS = None


def load(name):
    with open(os.path.join(ARGS.samples, name + ".bin"), "rb") as f:
        return f.read()


class ClientPythonDecode(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sys.path.insert(0, ARGS.py)
        global calc_msg_def_pb2, client_msg_def_pb2, client_type_def_pb2
        import calc_msg_def_pb2  # noqa: F401  (generated at build time)
        import client_msg_def_pb2  # noqa: F401
        import client_type_def_pb2  # noqa: F401

    def test_forex_account(self):
        account = client_msg_def_pb2.CAccountInfo.FromString(load("forex_account"))
        self.assertEqual(account.tradeAccountNumber, "50012345")
        self.assertEqual(account.type, "FOREX")
        self.assertTrue(account.is_login)
        self.assertEqual(account.WhichOneof("AccountInfoData"), "fx")
        self.assertEqual(len(account.fx.total_info), 1)
        self.assertEqual(account.fx.total_info[0].leverage, 250.5)
        self.assertEqual(account.fx.total_info[0].awb, 12.5)

    def test_sub_market(self):
        market = client_msg_def_pb2.CMarket.FromString(load("sub_market"))
        self.assertEqual((market.market, market.ip, market.port), ("sub", "10.1.2.3", 9001))
        self.assertEqual([(r.marketType, r.type) for r in market.rights],
                         [("HK_STOCK", "DELAYED"), ("US_STOCK", "REAL")])

    def test_notice(self):
        notice = client_msg_def_pb2.NoticeTask.FromString(load("notice"))
        self.assertEqual(notice.Notice_Id, "req-1")
        self.assertEqual(notice.Notice_Title.tcContent, "系統維護通知")
        self.assertEqual(notice.Notice_content.cnContent, "详见[公告](https://example.com/n/1)")
        self.assertEqual(notice.Notice_content.enContent, "")

    def test_option_snapshot(self):
        snapshot = calc_msg_def_pb2.LocalQuoteSnapshot.FromString(load("option_snapshot"))
        self.assertEqual(snapshot.WhichOneof("data"), "future")
        self.assertEqual(snapshot.future.open_interrest, 8800)
        self.assertEqual(snapshot.future.settlement_price, 12.5)
        self.assertEqual(snapshot.r_f_ratio, 0.0123)
        self.assertEqual(snapshot.volume, 1500)

    def test_error_code_type_names(self):
        self.assertEqual(client_type_def_pb2.ZhongtaiErrorCodeType.Name(3), "FOREX")
        self.assertEqual(client_type_def_pb2.MianNavTreeType.Name(5), "MT5_MASK")


class ClientProtocGolden(unittest.TestCase):
    def encode(self, name, proto, message):
        with open(os.path.join(ARGS.golden, name + ".txtpb"), "rb") as text:
            return subprocess.run(
                [ARGS.protoc, "-I" + ARGS.proto_dir, "--encode=" + message, proto],
                stdin=text, stdout=subprocess.PIPE, check=True).stdout

    def test_forex_account(self):
        self.assertEqual(
            self.encode("forex_account", "client_msg_def.proto",
                        "norva.pylon.datacenter.CAccountInfo").hex(),
            load("forex_account").hex())

    def test_option_snapshot(self):
        self.assertEqual(
            self.encode("option_snapshot", "calc_msg_def.proto",
                        "norva.pylon.calc.LocalQuoteSnapshot").hex(),
            load("option_snapshot").hex())


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--writer", required=True)
    parser.add_argument("--py", required=True)
    parser.add_argument("--protoc", required=True)
    parser.add_argument("--proto-dir", required=True)
    parser.add_argument("--golden", required=True)
    ARGS, rest = parser.parse_known_args()
    with tempfile.TemporaryDirectory() as samples:
        subprocess.run([ARGS.writer, samples], check=True)
        ARGS.samples = samples
        result = unittest.main(argv=[sys.argv[0]] + rest, exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
