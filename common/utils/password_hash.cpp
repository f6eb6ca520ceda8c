/*
 * Turns a password into a text that carries its own scheme, iteration count, salt and hash, and
 * checks a password against such a text. Making one draws a random salt and goes on to the
 * overload that takes a salt; checking splits the text, repeats derive with the stored salt and
 * count, and compares the bytes. Failures come back as an empty string or false.
 */
#include "common/utils/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QList>

#include "common/log/norva_log.h"

namespace norva::pylon::utils {

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored form never asks for more work than this.
constexpr int kMaxIterations = 10000000;

std::string derive(const std::string& password, const std::string& salt, int iterations)
{
    unsigned char out[kHashBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), kHashBytes, out) != 1) {
        // Empty can only mean failure here, since a derived hash has kHashBytes bytes.
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(out), kHashBytes);
}

}  // namespace

std::string MakePasswordHash(const std::string& password, const std::string& salt, int iterations)
{
    // VerifyPasswordHash applies the same bounds, so a form made here is not refused later for its
    // count.
    if (password.empty() || iterations < 1 || iterations > kMaxIterations) {
        return std::string();
    }
    const std::string hash = derive(password, salt, iterations);
    if (hash.empty()) {
        return std::string();
    }
    const QByteArray saltText = QByteArray::fromStdString(salt).toBase64();
    const QByteArray hashText = QByteArray::fromStdString(hash).toBase64();
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + saltText.toStdString() + "$" +
           hashText.toStdString();
}

std::string MakePasswordHash(const std::string& password)
{
    if (password.empty()) {
        return std::string();
    }
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, kSaltBytes) != 1) {
        NLOG_ERR << "no random salt for the password hash";
        return std::string();
    }
    return MakePasswordHash(password, std::string(reinterpret_cast<const char*>(salt), kSaltBytes),
                            kPasswordHashIterations);
}

bool VerifyPasswordHash(const std::string& password, const std::string& stored)
{
    if (password.empty() || stored.empty()) {
        return password.empty() && stored.empty();
    }
    // Base64 text contains no '$', so a well-formed value splits into exactly four parts.
    const QList<QByteArray> parts = QByteArray::fromStdString(stored).split('$');
    if (parts.size() != 4 || parts[0] != kScheme) {
        return false;
    }
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations) {
        return false;
    }
    const QByteArray salt = QByteArray::fromBase64(parts[2]);
    const QByteArray expected = QByteArray::fromBase64(parts[3]);
    // fromBase64 skips invalid characters instead of failing, so a damaged hash can decode to
    // another length. The comparison below reads kHashBytes bytes and relies on this check.
    if (expected.size() != kHashBytes) {
        return false;
    }
    const std::string actual = derive(password, salt.toStdString(), iterations);
    // derive may have failed and returned an empty string, so the size is tested before the bytes
    // are read.
    return actual.size() == static_cast<size_t>(kHashBytes) &&
           CRYPTO_memcmp(actual.data(), expected.constData(), kHashBytes) == 0;
}

}  // namespace norva::pylon::utils
