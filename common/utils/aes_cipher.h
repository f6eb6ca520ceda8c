#pragma once

#include <cstddef>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace norva::pylon::utils {

// Result codes of the cipher operations.
enum CipherResult
{
    CIPHER_OK = 0,
    CIPHER_BUFFER_TOO_SMALL = 1,  // nothing was done
    CIPHER_LIBRARY_FAILURE = 2,
};

// A whole-buffer cipher. On success both operations store the number of bytes produced through
// pOutLen, which holds the output capacity on entry.
class BaseCipher
{
public:
    virtual int encrypt(const unsigned char* pIn, const std::size_t* pInLen, unsigned char* pOut,
                        std::size_t* pOutLen) = 0;
    virtual int decrypt(const unsigned char* pIn, const std::size_t* pInLen, unsigned char* pOut,
                        std::size_t* pOutLen) = 0;

protected:
    ~BaseCipher() = default;
};

// AES-256 in CFB mode with 128-bit feedback; key and IV from EVP_BytesToKey (SHA-1, no salt,
// 5 iterations) over the pass phrase. Every call starts a fresh stream at the IV, so the output is
// as long as the input and equal inputs give equal outputs. One context per direction: calls in the
// same direction must not overlap (callers serialise them).
class AESCipher : public BaseCipher
{
public:
    AESCipher();
    ~AESCipher();
    AESCipher(const AESCipher&) = delete;
    AESCipher& operator=(const AESCipher&) = delete;

    // Derives key and IV and prepares both contexts; false (contexts unchanged) when the
    // derivation fails. An empty pass phrase is a valid phrase.
    bool setPassPhrase(const unsigned char* pPhrase, std::size_t nLength);

    // Needs a capacity of the input length rounded up to a multiple of 16.
    int encrypt(const unsigned char* pIn, const std::size_t* pInLen, unsigned char* pOut,
                std::size_t* pOutLen) override;
    // Needs a capacity of the input length.
    int decrypt(const unsigned char* pIn, const std::size_t* pInLen, unsigned char* pOut,
                std::size_t* pOutLen) override;

private:
    int run(bool bEncrypt, const unsigned char* pIn, std::size_t nInLen, unsigned char* pOut,
            std::size_t* pOutLen);

    EVP_CIPHER_CTX* m_pEncrypt;
    EVP_CIPHER_CTX* m_pDecrypt;
    unsigned char m_key[32];
    unsigned char m_iv[16];
    bool m_bReady = false;
};

}  // namespace norva::pylon::utils
