#pragma once

// The login password is kept only as a salted hash: PBKDF2-HMAC-SHA256, a 16-byte random salt and
// 100,000 iterations, written "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>". Used by the
// login records and the lock screen's re-check. Any thread.

#include <string>

namespace norva::pylon::utils {

constexpr int kPasswordHashIterations = 100000;

// The stored form of password; empty for an empty password (or when no salt could be drawn).
std::string MakePasswordHash(const std::string& password);
// The same with a given salt and iteration count (tests and stored forms).
std::string MakePasswordHash(const std::string& password, const std::string& salt, int iterations);

// Whether password gives the stored form, compared in constant time. An empty password matches
// only an empty stored form; a damaged stored form matches nothing.
bool VerifyPasswordHash(const std::string& password, const std::string& stored);

}  // namespace norva::pylon::utils
