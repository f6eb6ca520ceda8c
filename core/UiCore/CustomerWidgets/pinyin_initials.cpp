#include "core/UiCore/CustomerWidgets/pinyin_initials.h"

#include <QTextCodec>

#include <opencc/opencc.h>

#include <map>
#include <mutex>

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kTraditionalChinese = 1;

QTextCodec* gbkCodec()
{
    static QTextCodec* const s_codec = QTextCodec::codecForName("GBK");
    return s_codec;
}

// Full-width digits, letters and signs to their ASCII forms, small letters upper-cased.
const std::map<char16_t, QByteArray>& letterCache()
{
    static const std::map<char16_t, QByteArray> s_cache = [] {
        std::map<char16_t, QByteArray> cache;
        for (char16_t u = 0xFF10; u <= 0xFF5A; ++u) {
            char ascii = static_cast<char>(u - 0xFEE0);
            if (ascii >= 'a' && ascii <= 'z') {
                ascii = static_cast<char>(ascii - 'a' + 'A');
            }
            cache.emplace(u, QByteArray(1, ascii));
        }
        return cache;
    }();
    return s_cache;
}

struct LetterRange
{
    int firstCode;
    char letter;
};

// GB2312 level 1 is ordered by pinyin: each letter's characters start at its code and end before
// the next letter's; I, U and V begin no syllable.
constexpr LetterRange kLetterRanges[] = {
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
};
constexpr int kLastLevelOneCode = 0xD7F9;
constexpr int kHeCode = 0xD0D0;  // inside X's range, but read "he"

// One converter for the process; OpenCC's converter is not documented as shareable, so calls are
// serialised.
class CSimplifier
{
public:
    static CSimplifier& instance()
    {
        static CSimplifier s_simplifier;
        return s_simplifier;
    }

    // The text with traditional characters mapped to simplified ones; the text itself when no
    // converter could be opened.
    QString simplified(const QString& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_converter == reinterpret_cast<opencc_t>(-1)) {
            return text;
        }
        const QByteArray utf8 = text.toUtf8();
        char* converted = opencc_convert_utf8(m_converter, utf8.constData(), static_cast<size_t>(utf8.size()));
        if (converted == nullptr) {
            return text;
        }
        const QString result = QString::fromUtf8(converted);
        opencc_convert_utf8_free(converted);
        return result;
    }

private:
    CSimplifier() : m_converter(opencc_open("t2s.json"))
    {
        if (m_converter == reinterpret_cast<opencc_t>(-1)) {
            NLOG_ERR << "pinyin: OpenCC t2s.json can't be opened (" << opencc_error()
                     << "); traditional names keep their characters";
        }
    }
    ~CSimplifier()
    {
        if (m_converter != reinterpret_cast<opencc_t>(-1)) {
            opencc_close(m_converter);
        }
    }

    std::mutex m_mutex;
    opencc_t m_converter;
};

QByteArray simplifiedGbk(const QByteArray& text)
{
    const QString wide = gbkCodec()->toUnicode(text);
    return gbkCodec()->fromUnicode(CSimplifier::instance().simplified(wide));
}

int languageSetting()
{
    return cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
}

// Each string of the list extended by each letter, ordered by letter first.
void combine(QList<QByteArray>& strings, const QByteArray& letters)
{
    if (letters.isEmpty()) {
        return;
    }
    QList<QByteArray> combined;
    for (char letter : letters) {
        if (strings.isEmpty()) {
            combined.append(QByteArray(1, letter));
            continue;
        }
        for (const QByteArray& old : strings) {
            combined.append(old + letter);
        }
    }
    strings = combined;
}

}  // namespace

QByteArray toPinyinLocal8Bit(const QString& text)
{
    QTextCodec::ConverterState state;
    const QByteArray bytes = gbkCodec()->fromUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars == 0) {
        return bytes;
    }
    // A character GBK lacks becomes a skipped space: a "?" would pair with the next byte and
    // garble the initials of everything after it.
    QString mapped = text;
    for (QChar& c : mapped) {
        if (!gbkCodec()->canEncode(c)) {
            c = QLatin1Char(' ');
        }
    }
    return gbkCodec()->fromUnicode(mapped);
}

QByteArray getPinyinLetters(char16_t u, int gbCode)
{
    const auto& cache = letterCache();
    const auto cached = cache.find(u);
    if (cached != cache.end()) {
        return cached->second;
    }
    if (gbCode == kHeCode) {
        return QByteArray(1, 'H');
    }
    if (gbCode < kLetterRanges[0].firstCode || gbCode > kLastLevelOneCode) {
        return QByteArray();
    }
    char letter = kLetterRanges[0].letter;
    for (const LetterRange& range : kLetterRanges) {
        if (gbCode < range.firstCode) {
            break;
        }
        letter = range.letter;
    }
    return QByteArray(1, letter);
}

QList<QByteArray> getPinyinInitials(const QByteArray& text, int language)
{
    QList<QByteArray> strings;
    QByteArray converted;
    const bool simplify = language == kTraditionalChinese;
    if (simplify) {
        converted = simplifiedGbk(text);
    }
    const QByteArray& pairSource = simplify ? converted : text;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const char c = text.at(i);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*') {
            combine(strings, QByteArray(1, c));
            continue;
        }
        if (c >= 'a' && c <= 'z') {
            combine(strings, QByteArray(1, static_cast<char>(c - 'a' + 'A')));
            continue;
        }
        if (c == ' ' || c == '-' || c == '(' || c == ')' || c == '_') {
            continue;
        }
        // A two-byte character; a lone last byte has no partner and gives nothing.
        const int second = i + 1;
        ++i;
        if (second >= size || second >= pairSource.size()) {
            continue;
        }
        const char pair[2] = {pairSource.at(second - 1), pairSource.at(second)};
        const QString decoded = gbkCodec()->toUnicode(pair, 2);
        const char16_t u = decoded.isEmpty() ? char16_t(0) : char16_t(decoded.at(0).unicode());
        const int gbCode = static_cast<unsigned char>(pair[0]) * 256 + static_cast<unsigned char>(pair[1]);
        combine(strings, getPinyinLetters(u, gbCode));
    }
    return strings;
}

QList<QByteArray> getPinyinInitials(const QByteArray& text)
{
    return getPinyinInitials(text, languageSetting());
}

bool matchPinyinInitials(const QByteArray& text, const QByteArray& keyword, int language)
{
    const QList<QByteArray> strings = getPinyinInitials(text, language);
    for (const QByteArray& initials : strings) {
        if (initials.contains(keyword)) {
            return true;
        }
    }
    return false;
}

bool matchPinyinInitials(const QByteArray& text, const QByteArray& keyword)
{
    return matchPinyinInitials(text, keyword, languageSetting());
}

}  // namespace norva::pylon::uicore
