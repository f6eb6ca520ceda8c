#pragma once

// The one holder of a clear password or code on its way to a request: the bytes are wiped when
// the holder goes. Not copyable; shared by pointer between the steps of a login.

#include <openssl/crypto.h>

#include <string>

namespace norva::pylon::utils {

class CSecretText
{
public:
    explicit CSecretText(std::string text) : m_text(std::move(text)) {}
    ~CSecretText() { wipe(m_text); }
    CSecretText(const CSecretText&) = delete;
    CSecretText& operator=(const CSecretText&) = delete;

    const std::string& text() const { return m_text; }

    // Clears a working copy in place.
    static void wipe(std::string& text)
    {
        if (!text.empty()) {
            OPENSSL_cleanse(text.data(), text.size());
            text.clear();
        }
    }

private:
    std::string m_text;
};

}  // namespace norva::pylon::utils
