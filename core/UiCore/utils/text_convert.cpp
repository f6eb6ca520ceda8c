/*
 * Converts narrow, UTF-8 and UTF-16 texts into each other through Qt's string type. Conversions
 * from narrow text share one GB18030 codec, looked up on first use. toQString tries plain ASCII
 * first, then UTF-8 if isUtf8 accepts the bytes, and the GB18030 codec last. The functions that
 * take a pointer test it for null before they decode.
 */
#include "core/UiCore/utils/text_convert.h"

#include <QTextCodec>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace norva::pylon::uicore {

namespace {

// Qt keeps its codecs for the life of the process.
QTextCodec* narrowCodec()
{
    static QTextCodec* const s_codec = QTextCodec::codecForName("GB18030");
    return s_codec;
}

}  // namespace

bool isUtf8(const std::string& bytes)
{
    bool nonAscii = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        std::size_t follow = 0;
        std::uint32_t code = 0;
        // The lead byte fixes how many bytes must follow and gives the top bits. For E4 B8 AD the
        // code starts at 4, becomes 0x138 and ends as 0x4E2D.
        if ((c & 0xE0) == 0xC0) {
            follow = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // Checked before the following bytes are read: a text of only E4 B8 has i + follow = 2,
        // which is its size, so it is cut short and refused.
        if (i + follow >= size) {
            return false;
        }
        for (std::size_t k = 1; k <= follow; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static const std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 yields 0, below the 0x80 that a two-byte form must reach, and is refused here.
        if (code < kMin[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += follow + 1;
    }
    return nonAscii;
}

QString toQString(const std::string& bytes)
{
    const char* data = bytes.c_str();
    const std::size_t length = std::strlen(data);  // up to the first zero byte
    // ASCII reads the same either way, and the narrow codec opens a converter on every call.
    if (std::all_of(data, data + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return QString::fromLatin1(data, static_cast<int>(length));
    }
    const std::string text(data, length);
    if (isUtf8(text)) {
        return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    }
    return narrowCodec()->toUnicode(text.data(), static_cast<int>(text.size()));
}

std::u16string ansiToWide(const char* text)
{
    if (text == nullptr) {
        return {};
    }
    const QString wide = narrowCodec()->toUnicode(text);
    // utf16() points into wide, so the characters are copied out before wide goes away.
    return std::u16string(reinterpret_cast<const char16_t*>(wide.utf16()), static_cast<std::size_t>(wide.size()));
}

std::string wideToUtf8(const char16_t* text)
{
    if (text == nullptr) {
        return {};
    }
    return QString::fromUtf16(text).toUtf8().toStdString();
}

QString ansiToQString(const char* text)
{
    return text == nullptr ? QString() : narrowCodec()->toUnicode(text);
}

std::wstring ansiToWString(std::string text)
{
    QTextCodec::ConverterState state;
    // The size is passed so that zeros inside the text are decoded too, and the state reports an
    // unfinished last character in remainingChars.
    QString wide = narrowCodec()->toUnicode(text.data(), static_cast<int>(text.size()), &state);
    // The codec puts U+FFFD for what it cannot read instead of counting it.
    if (state.invalidChars > 0 || state.remainingChars > 0 || wide.contains(QChar::ReplacementCharacter)) {
        return {};
    }
    if (wide.startsWith(QChar(0xFEFF))) {
        wide.remove(0, 1);
    }
    return wide.toStdWString();
}

}  // namespace norva::pylon::uicore
