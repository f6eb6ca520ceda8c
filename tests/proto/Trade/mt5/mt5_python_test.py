"""Python classes generated from the MT5 schema decode what the C++ classes wrote, and protoc's
text encoder produces the same bytes as the C++ classes for the golden samples."""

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


class Mt5PythonDecode(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sys.path.insert(0, ARGS.py)
        global mt5_msg_pb2, mt5_type_pb2
        import mt5_msg_pb2  # noqa: F401  (generated at build time)
        import mt5_type_pb2  # noqa: F401

    def test_login_carrier(self):
        carrier = mt5_msg_pb2.TradeMsgCarrier.FromString(load("login_carrier"))
        self.assertEqual(carrier.series_id, 1718000000000000)
        self.assertEqual(carrier.type, mt5_type_pb2.LOGIN_REQ)
        self.assertEqual(mt5_type_pb2.RequestType.Name(carrier.type), "LOGIN_REQ")
        self.assertEqual(carrier.platform, "PC")
        self.assertEqual(carrier.device_id, "5f3a9c1e-dev")
        self.assertFalse(carrier.HasField("ret"))

    def test_session_lost_reply(self):
        carrier = mt5_msg_pb2.TradeMsgCarrier.FromString(load("session_lost_reply"))
        self.assertEqual(carrier.type, 505)
        self.assertEqual(mt5_type_pb2.TreadeRetCode.Name(carrier.ret.code), "VERIFY_SESSION_FAILD")
        self.assertEqual(carrier.ret.msg, "会话校验失败")
        self.assertEqual(carrier.ret.other_errcode, 1002)

    def test_market_buy(self):
        order = mt5_msg_pb2.OrderAddReq.FromString(load("market_buy"))
        self.assertEqual(order.action, mt5_type_pb2.TA_DEALER_POS_EXECUTE)
        self.assertEqual(order.type, mt5_type_pb2.OP_BUY)
        self.assertEqual(order.volume, 5000)
        self.assertEqual(order.price_order, 1.08512)
        self.assertEqual(order.type_fill, mt5_type_pb2.ORDER_FILL_IOC)
        self.assertEqual(order.session_no, 880011223344)

    def test_closed_position_push(self):
        carrier = mt5_msg_pb2.TradeMsgCarrier.FromString(load("closed_position_push"))
        self.assertEqual(carrier.type, mt5_type_pb2.PUSH_POSITION)
        push = mt5_msg_pb2.PushClientPosition.FromString(carrier.data)
        self.assertEqual(push.push_reason, mt5_type_pb2.POSITION_DELETE)
        self.assertEqual(push.client_acc_code, "50012345")
        position = push.position
        self.assertEqual(position.position, 9000000123)
        self.assertEqual(position.action, mt5_type_pb2.POSITION_SELL)
        self.assertEqual(position.volume, 12000)
        self.assertEqual(position.price_open, 2315.25)
        self.assertEqual(position.comment, "平仓")
        self.assertEqual(position.reason, mt5_type_pb2.POSITION_REASON_MOBILE)

    def test_order_modify_keeps_field_12(self):
        data = load("order_modify_field12")
        self.assertNotIn(12, mt5_msg_pb2.OrderModifyReq.DESCRIPTOR.fields_by_number)
        request = mt5_msg_pb2.OrderModifyReq.FromString(data)
        self.assertEqual(request.order, 778899)
        self.assertEqual(request.comment, "keep")
        self.assertEqual(request.volume, 10000)
        # The C++ side kept 12 = 42 and wrote it after the known fields; so does Python.
        self.assertTrue(data.endswith(bytes.fromhex("602a")))
        self.assertEqual(request.SerializeToString(), data)


class Mt5ProtocGolden(unittest.TestCase):
    def encode(self, name, message):
        with open(os.path.join(ARGS.golden, name + ".txtpb"), "rb") as text:
            return subprocess.run(
                [ARGS.protoc, "-I" + ARGS.proto_dir, "--encode=norva.mt5." + message,
                 "mt5_msg.proto"],
                stdin=text, stdout=subprocess.PIPE, check=True).stdout

    def test_login_carrier(self):
        self.assertEqual(self.encode("login_carrier", "TradeMsgCarrier").hex(),
                         load("login_carrier").hex())

    def test_session_lost_reply(self):
        self.assertEqual(self.encode("session_lost_reply", "TradeMsgCarrier").hex(),
                         load("session_lost_reply").hex())

    def test_market_buy(self):
        self.assertEqual(self.encode("market_buy", "OrderAddReq").hex(), load("market_buy").hex())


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
