#pragma once

// The reconnecting TCP client of a protocol owner T. T provides:
//   std::string openingText() const;       the text written when the stream comes up
//   std::atomic<bool>& handshakeFlag();     cleared whenever the link is lost or closed
//   void notifyDisconnect();                its disconnect callback (may do nothing)
//   void OnReadDone(evbuffer* readBuffer);  consumes the whole buffer
// All four run on the loop thread.

#include <memory>

#include "network/net/tcp_client.h"

namespace norva::event_wrap {

template <class T>
class Client
{
public:
    Client(T* owner, CEvLoop* loop)
        : m_pOwner(owner),
          m_tcp(std::make_shared<CTcpClient>(
              loop, CTcpClientHooks{[owner] { return owner->openingText(); },
                                    [owner](evbuffer* buffer) { owner->OnReadDone(buffer); },
                                    [owner] {
                                        owner->handshakeFlag() = false;
                                        owner->notifyDisconnect();
                                    }}))
    {
    }
    ~Client() { Close(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Any thread; see CTcpClient.
    bool Init(const std::string& host, int port, int reconnectSeconds, const CTlsOptions* tls = nullptr)
    {
        return m_tcp->Init(host, port, reconnectSeconds, tls);
    }
    int doConnect() { return m_tcp->doConnect(); }
    bool Write(const void* data, size_t length) { return m_tcp->Write(data, length); }
    void Close(int lingerMs = 0) { m_tcp->Close(lingerMs); }
    void DropLink(bool flushFirst = true) { m_tcp->DropLink(flushFirst); }
    size_t pendingOutput() const { return m_tcp->pendingOutput(); }

    bool isInitialized() const { return m_tcp->isInitialized(); }
    bool isConnected() const { return m_tcp->isConnected(); }
    bool isClosed() const { return m_tcp->isClosed(); }
    int errcode() const { return m_tcp->errcode(); }
    bool isReconnectArmed() const { return m_tcp->isReconnectArmed(); }
    void setReconnectIntervalMs(int ms) { m_tcp->setReconnectIntervalMs(ms); }

private:
    T* m_pOwner;
    std::shared_ptr<CTcpClient> m_tcp;
};

}  // namespace norva::event_wrap
