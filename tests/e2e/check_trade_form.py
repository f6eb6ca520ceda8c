#!/usr/bin/python3
"""Checks a run of gallery_trade_form.sh: the stock account logged in at the socket.io gateway, the
gateway saw one ORDER_CHARGE_REQ for the buy (protoc decodes its bytes to S2001, 00700, price
388.4, qty 1000, near the fixture price of 00700), the buy shows the fixture's fee and the amount worked out from it, the second form
shows the lot warning on a panel painted in the shipped image's colour, its "确定" told the owner
5000001 with the action, and no file of the run holds the trade password.

    check_trade_form.py <work folder> <fixture trade password> <norva_trade_title_bg.png> <ayers proto folder>
"""
import json
import os
import subprocess
import sys

from check_controls import pixel, read_image
from check_pad import lines_of


def decode_charge(hex_data, proto_dir):
    out = subprocess.run(["protoc", "-I" + proto_dir, "--decode=norva.ayers_gateway.OrderChargeReq",
                          "ayers_data.proto"], input=bytes.fromhex(hex_data), capture_output=True, check=True)
    fields = {}
    for line in out.stdout.decode().splitlines():
        key, _, value = line.partition(": ")
        fields[key.strip()] = value.strip().strip('"')
    return fields


def main():
    work, password, image_path, proto_dir = sys.argv[1:5]
    log = lines_of(work, "log.txt")
    stack = lines_of(work, "stack.txt")
    failures = []
    if "login 13" not in log:
        sys.exit(f"no login: {[l for l in log if l.startswith('login')]} {lines_of(work, 'stderr.txt')[-5:]}")
    if "trade status 21" not in log:
        failures.append(f"the stock account did not log in: {[l for l in log if l.startswith('trade')]}")

    charges = []
    for line in stack:
        if line.startswith("trade cmd /stock "):
            cmd = json.loads(line[len("trade cmd /stock "):])
            if cmd.get("carrier", {}).get("type") == "ORDER_CHARGE_REQ":
                charges.append(decode_charge(cmd["carrier"].get("data", ""), proto_dir))
    buys = [c for c in charges if c.get("qty") == "1000"]
    if len(buys) != 1:
        failures.append(f"the gateway saw {len(buys)} fee requests for the buy of 1000: {charges}")
    else:
        want = {"client_acc_code": "S2001", "product_code": "00700", "price": "388.4", "qty": "1000",
                "bs_flag": "BUY", "exchange_code": "SEHK"}
        wrong = {k: (buys[0].get(k), v) for k, v in want.items() if buys[0].get(k) != v}
        if wrong:
            failures.append(f"the fee request decodes otherwise: {wrong}")

    forms_a = [l.split() for l in log if l.startswith("form a ")]
    if not any(f[2:5] == ["45.60", "388,445.60", "-"] for f in forms_a):
        failures.append(f"the buy never showed the gateway's fee: {forms_a[-3:]}")
    forms_b = [l for l in log if l.startswith("form b ")]
    warned = [l for l in forms_b if "请输入正确数量(每手股数100)" in l]
    if not warned:
        failures.append(f"the second form did not warn: {forms_b[-3:]}")
    elif int(warned[-1].split()[-1]) - int(forms_a[-1][-1]) != 60:
        failures.append(f"the warning did not make the form 60 px taller: {warned[-1]} / {forms_a[-1]}")

    cell = lines_of(work, "warning_cell.txt")
    shot_path = os.path.join(work, "forms.png")
    if not cell or not os.path.exists(shot_path):
        failures.append("no screenshot of the warning panel")
    else:
        x0, y0, w, h = (int(v) for v in cell[0].split()[2:6])
        shipped = read_image(image_path, False)
        fill = pixel(shipped, shipped[0] // 2, shipped[1] // 2)
        shot = read_image(shot_path, False)
        # Inside the frame, off the centred text: the panel's left and right margins.
        probes = [(x0 + dx, y0 + dy) for dx in (3, 5, w - 6, w - 4) for dy in (4, h // 2, h - 5)]
        off = [(p, pixel(shot, *p)) for p in probes
               if max(abs(a - b) for a, b in zip(pixel(shot, *p), fill)) > 8]
        if off:
            failures.append(f"the warning panel is not the shipped colour {fill}: {off[:4]}")

    if "sent 5000001 w 19" not in log:
        failures.append(f"the buy's 确定 did not tell its owner: {[l for l in log if l.startswith('sent')]}")
    for name in os.listdir(work):
        path = os.path.join(work, name)
        if os.path.isfile(path) and name.endswith(".txt") and name != "stack.txt":
            if password in open(path, encoding="utf-8", errors="replace").read():
                failures.append(f"{name} holds the trade password")

    if failures:
        print("\n".join(failures))
        print("--- page log ---\n" + "\n".join(log[-30:]))
        sys.exit(1)
    print("trade form: fee 45.60 for ORDER_CHARGE_REQ S2001 00700 388.4 x 1000, lot warning panel in the shipped colour")


if __name__ == "__main__":
    main()
