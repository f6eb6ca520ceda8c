#pragma once

#include <cstddef>

// Receives count messages from ws://127.0.0.1:port with a websocketpp client; the messages per
// second from the open to the last message, or 0 on failure.
// cpuNsPerMessage: CPU time of the receiving thread per message.
double RunWebsocketppReceiver(int port, size_t count, double* cpuNsPerMessage);

// CPU time of the calling thread in ns.
double ThreadCpuNs();
