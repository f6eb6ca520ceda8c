#include "common/utils/aes_cipher.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <vector>

#include "cipher_test_support.h"

namespace {

using norva::pylon::utils::AESCipher;

const QByteArray kPhrase =
    QByteArray::fromHex("00ff10e0c3a1b2b3b4b5b6b7b8b9babbbcbdbebf000102030405060708090a0b");

struct SizeRow
{
    const char* name;
    size_t input;
    size_t capacity;
    int result;
};

TEST(AESCipher, EncryptNeedsTheLengthRoundedUpToSixteen)
{
    const SizeRow rows[] = {
        {"seventeen_in_thirty_two", 17, 32, 0}, {"seventeen_in_thirty_one", 17, 31, 1},
        {"sixteen_in_sixteen", 16, 16, 0},      {"sixteen_in_fifteen", 16, 15, 1},
        {"empty_in_nothing", 0, 0, 0},          {"one_in_fifteen", 1, 15, 1},
    };
    AESCipher cipher;
    ASSERT_TRUE(cipher.setPassPhrase(reinterpret_cast<const unsigned char*>(kPhrase.data()), kPhrase.size()));
    for (const SizeRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<unsigned char> in(row.input, 'a');
        std::vector<unsigned char> out(row.capacity + 1, 0xEE);
        size_t inLen = row.input;
        size_t outLen = row.capacity;
        EXPECT_EQ(cipher.encrypt(in.data(), &inLen, out.data(), &outLen), row.result);
        if (row.result == 0) {
            EXPECT_EQ(outLen, row.input);
        } else {
            EXPECT_EQ(outLen, row.capacity);
            EXPECT_EQ(out[0], 0xEE) << "nothing may be written";
        }
    }
}

TEST(AESCipher, DecryptNeedsTheInputLength)
{
    AESCipher cipher;
    ASSERT_TRUE(cipher.setPassPhrase(reinterpret_cast<const unsigned char*>(kPhrase.data()), kPhrase.size()));
    std::vector<unsigned char> in(17, 'x');
    std::vector<unsigned char> out(17, 0);
    size_t inLen = 17;
    size_t outLen = 16;
    EXPECT_EQ(cipher.decrypt(in.data(), &inLen, out.data(), &outLen), 1);
    outLen = 17;
    EXPECT_EQ(cipher.decrypt(in.data(), &inLen, out.data(), &outLen), 0);
    EXPECT_EQ(outLen, 17u);
}

TEST(AESCipher, WithoutAPassPhraseReportsALibraryFailure)
{
    AESCipher cipher;
    unsigned char in[4] = {1, 2, 3, 4};
    unsigned char out[16];
    size_t inLen = 4;
    size_t outLen = 16;
    EXPECT_EQ(cipher.encrypt(in, &inLen, out, &outLen), 2);
}

// Every call is a fresh stream at the IV, and the bytes are what openssl makes with the key and IV
// derived independently from the pass phrase (the empty legacy phrase included).
TEST(AESCipher, MatchesOpensslForEachCallAndPhrase)
{
    const QByteArray phrases[] = {kPhrase, QByteArray(), QByteArray("norva")};
    const QByteArray plain = QByteArray("{\"users\":[\"陈大文\"]} and some more text to cross a block");
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    for (const QByteArray& phrase : phrases) {
        SCOPED_TRACE(phrase.toHex().toStdString());
        AESCipher cipher;
        ASSERT_TRUE(cipher.setPassPhrase(reinterpret_cast<const unsigned char*>(phrase.constData()),
                                         static_cast<size_t>(phrase.size())));
        std::vector<unsigned char> first((plain.size() + 15) / 16 * 16);
        std::vector<unsigned char> second(first.size());
        size_t inLen = static_cast<size_t>(plain.size());
        size_t len1 = first.size();
        size_t len2 = second.size();
        const auto* in = reinterpret_cast<const unsigned char*>(plain.constData());
        ASSERT_EQ(cipher.encrypt(in, &inLen, first.data(), &len1), 0);
        ASSERT_EQ(cipher.encrypt(in, &inLen, second.data(), &len2), 0);
        ASSERT_EQ(len1, inLen);
        EXPECT_EQ(first, second);

        const QString enc = temp.filePath(QStringLiteral("cipher.bin"));
        const QString dec = temp.filePath(QStringLiteral("plain.txt"));
        ASSERT_TRUE(cipher_test::writeAll(
            enc, QByteArray(reinterpret_cast<const char*>(first.data()), static_cast<int>(len1))));
        const cipher_test::KeyIv keyIv = cipher_test::deriveKeyIv(phrase);
        ASSERT_EQ(keyIv.key.size(), 64u);
        ASSERT_TRUE(cipher_test::opensslEnc(true, keyIv, enc, dec));
        EXPECT_EQ(cipher_test::readAll(dec), plain);

        std::vector<unsigned char> back(len1);
        size_t backLen = back.size();
        ASSERT_EQ(cipher.decrypt(first.data(), &len1, back.data(), &backLen), 0);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(back.data()), static_cast<int>(backLen)), plain);
    }
}

}  // namespace
