#include "common/utils/aes_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>

namespace norva::pylon::utils {

AESCipher::AESCipher() : m_pEncrypt(EVP_CIPHER_CTX_new()), m_pDecrypt(EVP_CIPHER_CTX_new())
{
    OPENSSL_cleanse(m_key, sizeof(m_key));
    OPENSSL_cleanse(m_iv, sizeof(m_iv));
}

AESCipher::~AESCipher()
{
    EVP_CIPHER_CTX_free(m_pEncrypt);
    EVP_CIPHER_CTX_free(m_pDecrypt);
    OPENSSL_cleanse(m_key, sizeof(m_key));
    OPENSSL_cleanse(m_iv, sizeof(m_iv));
}

bool AESCipher::setPassPhrase(const unsigned char* pPhrase, std::size_t nLength)
{
    if (m_pEncrypt == nullptr || m_pDecrypt == nullptr || nLength > INT_MAX) {
        return false;
    }
    // EVP_BytesToKey derives nothing for a null data pointer, so an empty phrase needs a real one.
    static const unsigned char kEmpty[1] = {0};
    const unsigned char* data = nLength == 0 || pPhrase == nullptr ? kEmpty : pPhrase;
    unsigned char key[EVP_MAX_KEY_LENGTH];
    unsigned char iv[EVP_MAX_IV_LENGTH];
    const EVP_CIPHER* cipher = EVP_aes_256_cfb128();
    const int keyLen =
        EVP_BytesToKey(cipher, EVP_sha1(), nullptr, data, static_cast<int>(nLength), 5, key, iv);
    if (keyLen != 32) {
        OPENSSL_cleanse(key, sizeof(key));
        return false;
    }
    const bool ok = EVP_CIPHER_CTX_reset(m_pEncrypt) == 1 &&
                    EVP_EncryptInit_ex(m_pEncrypt, cipher, nullptr, key, iv) == 1 &&
                    EVP_CIPHER_CTX_reset(m_pDecrypt) == 1 &&
                    EVP_DecryptInit_ex(m_pDecrypt, cipher, nullptr, key, iv) == 1;
    if (ok) {
        for (int i = 0; i < 32; ++i) {
            m_key[i] = key[i];
        }
        for (int i = 0; i < 16; ++i) {
            m_iv[i] = iv[i];
        }
    }
    m_bReady = ok;
    OPENSSL_cleanse(key, sizeof(key));
    OPENSSL_cleanse(iv, sizeof(iv));
    return ok;
}

int AESCipher::encrypt(const unsigned char* pIn, const std::size_t* pInLen, unsigned char* pOut,
                       std::size_t* pOutLen)
{
    if (pInLen == nullptr || pOutLen == nullptr) {
        return CIPHER_LIBRARY_FAILURE;
    }
    const std::size_t needed = (*pInLen + 15) / 16 * 16;
    if (*pOutLen < needed) {
        return CIPHER_BUFFER_TOO_SMALL;
    }
    return run(true, pIn, *pInLen, pOut, pOutLen);
}

int AESCipher::decrypt(const unsigned char* pIn, const std::size_t* pInLen, unsigned char* pOut,
                       std::size_t* pOutLen)
{
    if (pInLen == nullptr || pOutLen == nullptr) {
        return CIPHER_LIBRARY_FAILURE;
    }
    if (*pOutLen < *pInLen) {
        return CIPHER_BUFFER_TOO_SMALL;
    }
    return run(false, pIn, *pInLen, pOut, pOutLen);
}

int AESCipher::run(bool bEncrypt, const unsigned char* pIn, std::size_t nInLen, unsigned char* pOut,
                   std::size_t* pOutLen)
{
    if (!m_bReady || nInLen > INT_MAX || (nInLen > 0 && (pIn == nullptr || pOut == nullptr))) {
        return CIPHER_LIBRARY_FAILURE;
    }
    EVP_CIPHER_CTX* ctx = bEncrypt ? m_pEncrypt : m_pDecrypt;
    // Re-initialising with key and IV starts a fresh stream for every call.
    if (EVP_CipherInit_ex(ctx, nullptr, nullptr, m_key, m_iv, bEncrypt ? 1 : 0) != 1) {
        return CIPHER_LIBRARY_FAILURE;
    }
    unsigned char scratch[16];
    unsigned char* out = pOut != nullptr ? pOut : scratch;
    int produced = 0;
    int finalLen = 0;
    if (nInLen > 0 && EVP_CipherUpdate(ctx, out, &produced, pIn, static_cast<int>(nInLen)) != 1) {
        return CIPHER_LIBRARY_FAILURE;
    }
    if (EVP_CipherFinal_ex(ctx, out + produced, &finalLen) != 1) {
        return CIPHER_LIBRARY_FAILURE;
    }
    *pOutLen = static_cast<std::size_t>(produced) + static_cast<std::size_t>(finalLen);
    return CIPHER_OK;
}

}  // namespace norva::pylon::utils
