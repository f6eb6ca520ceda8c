"""Checks a run of gallery_trade_login.sh: the form listed the fixture futures account, Return
sent its login to the OMS stand-in (LOGIN_REQ 103 decoded there with the account and the typed
password), the form told its owner 5000000 with its id, and the screenshots were taken.
    check_trade_login.py <work folder> <fixture trade password>"""
import json
import os
import sys

work, password = sys.argv[1], sys.argv[2]
log = open(os.path.join(work, "log.txt"), encoding="utf-8").read().splitlines()
stack = open(os.path.join(work, "stack.txt"), encoding="utf-8").read().splitlines()
failures = []

ready = [line for line in log if line.startswith("form ready ")]
if not ready:
    failures.append("the form never showed")
elif not ready[0].startswith("form ready F1001 期货保证金  F1001"):
    failures.append("the form lists %r" % ready[0])

logins = []
for line in stack:
    if line.startswith("oms cmd "):
        cmd = json.loads(line[len("oms cmd "):])
        if cmd.get("carrier", {}).get("type") == "LOGIN_REQ":
            logins.append(cmd.get("inner") or {})
if len(logins) != 1:
    failures.append("the OMS stand-in saw %d logins" % len(logins))
elif logins[0].get("account") != "F1001" or logins[0].get("pwd") != password:
    failures.append("the OMS login carried account %r and %s password" %
                    (logins[0].get("account"), "the" if logins[0].get("pwd") == password else "another"))
if any(line.startswith("trade cmd /futures ") and '"LOGIN_REQ"' in line for line in stack):
    failures.append("the socket.io gateway got a futures login too")

if "sent 5000000 w 999" not in log:
    failures.append("the form did not report 5000000 with its id")
if not any(line.startswith("trade status oms 21") for line in log):
    failures.append("the OMS client did not report the account logged in")
for shot in ("form.png", "sent.png"):
    if not os.path.exists(os.path.join(work, shot)) or os.path.getsize(os.path.join(work, shot)) == 0:
        failures.append("no screenshot " + shot)
# The log of the terminal never holds the password.
for name in os.listdir(work):
    path = os.path.join(work, name)
    if os.path.isfile(path) and name.endswith(".txt") and name != "stack.txt":
        if password in open(path, encoding="utf-8", errors="replace").read():
            failures.append("%s holds the password" % name)

if failures:
    print("\n".join(failures))
    print("--- page log ---\n" + "\n".join(log[-40:]))
    sys.exit(1)
print("trade login: OMS LOGIN_REQ for F1001, 5000000 w 999")
