#pragma once

// The floor under a request-reply round trip: bare loopback TCP with blocking sockets and
// TCP_NODELAY on both ends, one message in flight.

#include <cstddef>

// The median over rounds of: the bench thread writes frameBytes bytes on a plain client socket,
// a plain server thread reads them and writes them back, a client reader thread reads them and
// wakes the bench thread through a condition variable. 0 when the link fails.
double MedianBareRoundTripUs(size_t frameBytes, int rounds);
