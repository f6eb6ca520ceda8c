#!/usr/bin/python3
"""Chart page sockets for tests, on Debian's python3-websockets: one JSON command a line on stdin,
one JSON report a line on stdout.

  {"id": "a", "open": "ws://127.0.0.1:PORT/TOKEN"}   -> {"event": "open", "id": "a"}
                                                         or {"event": "closed", "id": "a", "code": C}
  {"id": "a", "send": "text"}                         text frame
  {"id": "a", "sendBytes": N}                         a text frame of N "x"
  {"id": "a", "close": true}
Every text received: {"event": "message", "id": "a", "text": "..."}; a close by the server:
{"event": "closed", "id": "a", "code": C}. Ends when stdin closes.
"""
import asyncio
import json
import sys

import websockets


def report(**fields):
    sys.stdout.write(json.dumps(fields, ensure_ascii=False) + "\n")
    sys.stdout.flush()


async def reader(sid, socket):
    try:
        async for message in socket:
            if isinstance(message, str):
                report(event="message", id=sid, text=message)
    except websockets.ConnectionClosed:
        pass
    report(event="closed", id=sid, code=socket.close_code)


async def main():
    loop = asyncio.get_running_loop()
    stdin = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(stdin), sys.stdin)
    sockets = {}
    tasks = []
    while True:
        line = await stdin.readline()
        if not line:
            break
        try:
            cmd = json.loads(line)
        except ValueError:
            report(event="error", text="bad command")
            continue
        sid = cmd.get("id", "a")
        try:
            if "open" in cmd:
                try:
                    socket = await websockets.connect(cmd["open"], max_size=None, open_timeout=10)
                except websockets.InvalidStatusCode as error:
                    report(event="refused", id=sid, status=error.status_code)
                    continue
                sockets[sid] = socket
                report(event="open", id=sid)
                tasks.append(asyncio.create_task(reader(sid, socket)))
            elif "send" in cmd:
                await sockets[sid].send(cmd["send"])
            elif "sendBytes" in cmd:
                await sockets[sid].send("x" * int(cmd["sendBytes"]))
            elif "close" in cmd:
                await sockets[sid].close()
        except (websockets.ConnectionClosed, KeyError, OSError) as error:
            report(event="error", id=sid, text=str(error))
    for socket in sockets.values():
        await socket.close()
    for task in tasks:
        await task


asyncio.run(main())
