/*
 * Builds OpenSSL client contexts and the per-connection SSL objects made from them, and turns
 * OpenSSL's failures into text. SharedTlsClientContext keeps finished contexts in a map keyed by
 * CA file path, guarded by one mutex, and relies on NewTlsClientContext to build a missing one.
 * The error pointers are written without a null check, so callers must pass a real string.
 */
#include "network/net/tls_context.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <map>
#include <mutex>

namespace norva::event_wrap {

std::string TakeTlsErrors()
{
    std::string text;
    // ERR_get_error removes the oldest entry of the calling thread's queue, so the text runs from
    // first to last error and a later failure doesn't report these again.
    while (unsigned long code = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof(buffer));
        if (!text.empty()) {
            text += "; ";
        }
        text += buffer;
    }
    return text;
}

SSL_CTX* NewTlsClientContext(const CTlsOptions& options, std::string* error)
{
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    if (ctx == nullptr) {
        *error = "SSL_CTX_new failed: " + TakeTlsErrors();
        return nullptr;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    // With SSL_VERIFY_PEER on a client, a chain that doesn't verify ends the handshake; the null
    // callback keeps OpenSSL's own verdict.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    const int loaded = options.m_caFile.empty()
                           ? SSL_CTX_set_default_verify_paths(ctx)
                           : SSL_CTX_load_verify_locations(ctx, options.m_caFile.c_str(), nullptr);
    if (loaded != 1) {
        *error = "trusted roots not loaded: " + TakeTlsErrors();
        SSL_CTX_free(ctx);
        return nullptr;
    }
    return ctx;
}

namespace {
std::mutex g_sharedMutex;  // held while a context is built, so it is built once
std::map<std::string, std::shared_ptr<SSL_CTX>> g_shared;
size_t g_nBuilt = 0;
}  // namespace

std::shared_ptr<SSL_CTX> SharedTlsClientContext(const CTlsOptions& options, std::string* error)
{
    // Held through the slow build too: a second caller waits, then finds the finished context.
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    auto found = g_shared.find(options.m_caFile);
    if (found != g_shared.end()) {
        return found->second;
    }
    SSL_CTX* ctx = NewTlsClientContext(options, error);
    if (ctx == nullptr) {
        // Nothing is stored on failure, which is what lets the next call try again.
        return nullptr;
    }
    ++g_nBuilt;
    std::shared_ptr<SSL_CTX> shared(ctx, SSL_CTX_free);
    g_shared.emplace(options.m_caFile, shared);
    return shared;
}

size_t SharedTlsContextsBuilt()
{
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    return g_nBuilt;
}

SSL* NewTlsClientSsl(SSL_CTX* ctx, const std::string& host, std::string* error)
{
    SSL* ssl = SSL_new(ctx);
    if (ssl == nullptr) {
        *error = "SSL_new failed: " + TakeTlsErrors();
        return nullptr;
    }
    SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // Both settings are needed: SSL_set1_host makes verification compare the certificate's name,
    // while SNI tells the server which certificate to present.
    if (SSL_set1_host(ssl, host.c_str()) != 1 || SSL_set_tlsext_host_name(ssl, host.c_str()) != 1) {
        *error = "host name not set: " + TakeTlsErrors();
        SSL_free(ssl);
        return nullptr;
    }
    return ssl;
}

std::string TlsVerifyText(SSL* ssl)
{
    if (ssl == nullptr) {
        return "";
    }
    const long result = SSL_get_verify_result(ssl);
    // X509_V_OK is also the result when the peer presented no certificate, so "" alone doesn't
    // prove a finished handshake.
    if (result == X509_V_OK) {
        return "";
    }
    return std::string("certificate verify failed: ") + X509_verify_cert_error_string(result);
}

}  // namespace norva::event_wrap
