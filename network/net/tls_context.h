#pragma once

// TLS client settings shared by the WebSocket and HTTPS clients: TLS 1.2 or newer, the chain
// verified against the system store (or a CA file), the host name checked and sent for SNI.

#include <cstddef>
#include <memory>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace norva::event_wrap {

struct CTlsOptions
{
    // PEM file of trusted roots; empty: the system store.
    std::string m_caFile;
};

// Any thread. A new client context, or null with the reason in error.
SSL_CTX* NewTlsClientContext(const CTlsOptions& options, std::string* error);
// Any thread. The one client context of these options, built on the first call and kept for the
// process (loading the trust store takes tens of ms); null with the reason when it cannot be
// built, and the next call tries again. Call it off the loop thread.
std::shared_ptr<SSL_CTX> SharedTlsClientContext(const CTlsOptions& options, std::string* error);
// Any thread. How many contexts SharedTlsClientContext has built.
size_t SharedTlsContextsBuilt();
// Any thread. A new SSL object for host (name check and SNI), or null with the reason.
SSL* NewTlsClientSsl(SSL_CTX* ctx, const std::string& host, std::string* error);
// Any thread. The text of the OpenSSL error queue (emptied), "" when it is empty.
std::string TakeTlsErrors();
// Any thread. The verification failure of ssl, "" when verification passed.
std::string TlsVerifyText(SSL* ssl);

}  // namespace norva::event_wrap
