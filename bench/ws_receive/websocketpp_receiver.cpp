#include "bench/ws_receive/websocketpp_receiver.h"

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <time.h>

#include <chrono>

double ThreadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

double RunWebsocketppReceiver(int port, size_t count, double* cpuNsPerMessage)
{
    using Client = websocketpp::client<websocketpp::config::asio_client>;
    Client client;
    client.clear_access_channels(websocketpp::log::alevel::all);
    client.clear_error_channels(websocketpp::log::elevel::all);
    client.init_asio();
    size_t received = 0;
    size_t bytes = 0;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point end;
    double cpuStart = 0;
    double cpuEnd = 0;
    client.set_open_handler([&](websocketpp::connection_hdl) {
        start = std::chrono::steady_clock::now();
        cpuStart = ThreadCpuNs();
    });
    client.set_message_handler([&](websocketpp::connection_hdl hdl, Client::message_ptr message) {
        bytes += message->get_payload().size();
        if (++received == count) {
            end = std::chrono::steady_clock::now();
            cpuEnd = ThreadCpuNs();
            client.close(hdl, websocketpp::close::status::normal, "");
        }
    });
    websocketpp::lib::error_code ec;
    auto connection = client.get_connection("ws://127.0.0.1:" + std::to_string(port), ec);
    if (ec) {
        return 0;
    }
    client.connect(connection);
    client.run();
    if (received != count) {
        return 0;
    }
    *cpuNsPerMessage = (cpuEnd - cpuStart) / static_cast<double>(count);
    return static_cast<double>(count) / std::chrono::duration<double>(end - start).count();
}
