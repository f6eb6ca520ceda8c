/*
 * Turns instruments into searchable rows, then filters and orders them for a typed keyword. A row
 * pairs its instrument with prepared texts (codes, names, initials), so a search compares ready
 * strings instead of deriving them again. applySearch classifies the keyword, runs matchInstrument
 * over the rows from setRows and the model's own rows, and passes exact hits, then sorted partial
 * hits, to the view. Rows have to be in place before the search that should find them. The compare
 * traits order rows separately, by market rank first and then by the sort column.
 */
#include "ui/uiComponent/smartKeyboard/hpf_smart_keyboard_model.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/CustomerWidgets/pinyin_initials.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::ui {

using namespace norva::pylon::tradehelper;

namespace {

constexpr int kCategoryStocks = 1;
constexpr int kCategoryIndex = 8;
constexpr int kColumnName = 1;
constexpr int kColumnCode = 2;
constexpr int kTraditionalChinese = 1;
constexpr int kEnglish = 2;

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

int languageSetting()
{
    return cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
}

// A null instrument yields protobuf's default instance, whose strings are empty, so callers can
// read names and codes without a check. The reference is into the instrument or that static object
// and must not outlive the instrument.
const norva::common::InstrBaseInfo& baseOf(const SmartKeyboardInstrument& instrument)
{
    return instrument ? instrument->base() : norva::common::InstrBaseInfo::default_instance();
}

QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QString firstNonEmpty(std::initializer_list<const std::string*> texts)
{
    // The order of the arguments is the order of preference. The pointers avoid copying the
    // strings and must not be null; if all the texts are empty the result is empty.
    for (const std::string* text : texts) {
        if (!text->empty()) {
            return utf8(*text);
        }
    }
    return {};
}

bool allDigits(const QString& text)
{
    // The empty check is needed because all_of is true for an empty range.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// Digit codes compare as numbers of any length: leading zeros dropped, then length, then digits.
int compareDigitCodes(const QString& a, const QString& b)
{
    // The bound size - 1 keeps the last character, so "000" becomes "0" and not an empty text.
    // "00700" becomes "700", which is shorter than "1810" and therefore smaller; no integer
    // conversion means that long codes cannot overflow.
    auto stripped = [](const QString& text) {
        int i = 0;
        while (i < text.size() - 1 && text[i] == '0') {
            ++i;
        }
        return text.mid(i);
    };
    const QString sa = stripped(a);
    const QString sb = stripped(b);
    if (sa.size() != sb.size()) {
        return sa.size() < sb.size() ? -1 : 1;
    }
    return sa.compare(sb);
}

// Finds text in candidates in their order; the first hit decides.
bool findIn(const QString& text, const QString (&candidates)[3], SmartKeyboardMatch& match, int kind)
{
    // Equality is tried on all three spellings before any substring search, so a partial hit in
    // the first spelling cannot hide an exact one in the third. With "AAPL", the text "aapl" is
    // exact through the lower-case spelling, "AP" is a partial hit at 1, and "Aapl" finds nothing.
    for (const QString& candidate : candidates) {
        if (candidate == text) {
            match = {true, 0, kind};
            return true;
        }
    }
    for (const QString& candidate : candidates) {
        const int pos = candidate.indexOf(text, 0, Qt::CaseSensitive);
        if (pos >= 0) {
            match = {false, pos, kind};
            return true;
        }
    }
    return false;
}

}  // namespace

bool containsChinese(const QString& text)
{
    // One character from U+4E00 to U+9FFF is enough, so mixed text such as "恒指2701" counts.
    // Chinese punctuation lies outside the range.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

QString smartKeyboardDisplayCode(const SmartKeyboardInstrument& instrument)
{
    const auto& base = baseOf(instrument);
    return utf8(isShowInternalCode(instrument) ? base.internal_code() : base.instr_code());
}

QString smartKeyboardInitials(const SmartKeyboardInstrument& instrument, int language)
{
    const auto& base = baseOf(instrument);
    // Only the traditional setting reads the traditional name; every other language, English
    // included, takes the initials from the simplified one.
    const std::string& name = language == kTraditionalChinese ? base.tc_simple_name() : base.cn_simple_name();
    if (name.empty()) {
        return {};
    }
    QByteArray joined;
    for (const QByteArray& part :
         uicore::getPinyinInitials(uicore::toPinyinLocal8Bit(utf8(name)), language)) {
        joined += part;
    }
    return QString::fromLatin1(joined);
}

// A larger rank sorts first, because compare subtracts a's rank from b's: a Hong Kong stock (10)
// against a US one (7) gives 7 - 10 = -3. The first test that fits decides, so moving a test can
// change the rank of an instrument that fits two. Null shares rank 4 with instruments that fit no
// test.
int smartKeyboardMarketRank(const SmartKeyboardInstrument& instrument)
{
    if (!instrument) {
        return 4;
    }
    const int exchange = instrument->base().exchange();
    const int category = instrument->proc().category_type();
    const int product = instrument->proc().product_type();
    if (isHkStock(exchange, category, true)) {
        return 10;
    }
    if (product >= 22 && product <= 25) {
        return 9;
    }
    if (product == 21) {
        return 8;
    }
    if ((category == kCategoryStocks || category == kCategoryIndex) && isUsExchange(exchange)) {
        return 7;
    }
    if (isFutures(exchange, category)) {
        return 6;
    }
    if (product >= 17 && product <= 20) {
        return 5;
    }
    return 4;
}

SmartKeyboardTextsPtr makeSmartKeyboardTexts(const SmartKeyboardInstrument& instrument, int language)
{
    auto texts = std::make_shared<SmartKeyboardTexts>();
    const auto& base = baseOf(instrument);
    texts->code = smartKeyboardDisplayCode(instrument);
    texts->codeUpper = texts->code.toUpper();
    texts->codeLower = texts->code.toLower();
    const QString own = utf8(base.instr_code());
    // ownCode stays empty when the shown code already is the instrument's own code, and
    // matchInstrument takes that as the sign to skip its extra prefix search.
    if (!texts->code.isEmpty() && own != texts->code) {
        texts->ownCode = own;
        texts->ownCodeUpper = own.toUpper();
        texts->ownCodeLower = own.toLower();
    }
    texts->english = utf8(base.en_full_name());
    texts->englishUpper = texts->english.toUpper();
    texts->englishLower = texts->english.toLower();
    texts->cnSimple = utf8(base.cn_simple_name());
    texts->tcSimple = utf8(base.tc_simple_name());
    // A negative language: the caller gives the initials.
    if (language >= 0) {
        texts->initials = smartKeyboardInitials(instrument, language);
    }
    return texts;
}

// The texts are built from the member because the parameter has been moved from by then; this
// relies on m_pInstrument being declared before m_pTexts. The initials follow the language set at
// construction, so a row made before a language change keeps the old ones.
CHpfSmartKeyboardData::CHpfSmartKeyboardData(SmartKeyboardInstrument instrument)
    : m_pInstrument(std::move(instrument)), m_pTexts(makeSmartKeyboardTexts(m_pInstrument, languageSetting()))
{
}

CHpfSmartKeyboardData::CHpfSmartKeyboardData(SmartKeyboardInstrument instrument, QString initials)
    : m_pInstrument(std::move(instrument))
{
    // The -1 skips the pinyin work, since the initials come from the caller. They are written into
    // a fresh copy before it is stored.
    auto texts = std::make_shared<SmartKeyboardTexts>(*makeSmartKeyboardTexts(m_pInstrument, -1));
    texts->initials = std::move(initials);
    m_pTexts = std::move(texts);
}

CHpfSmartKeyboardData::CHpfSmartKeyboardData(SmartKeyboardInstrument instrument, SmartKeyboardTextsPtr texts)
    : m_pInstrument(std::move(instrument)), m_pTexts(std::move(texts))
{
    // Prepared texts are shared as given, without a check that they belong to this instrument or
    // the current language. Building them here when null keeps m_pTexts usable for dataText and
    // the search, which dereference it unchecked.
    if (!m_pTexts) {
        m_pTexts = makeSmartKeyboardTexts(m_pInstrument, languageSetting());
    }
}

QString CHpfSmartKeyboardData::text(int column) const
{
    return column == kColumnName || column == kColumnCode ? dataText(column) : QStringLiteral("-");
}

QString CHpfSmartKeyboardData::dataText(int column) const
{
    if (column == kColumnName) {
        return getInstrumentName(m_pInstrument);
    }
    if (column == kColumnCode) {
        return m_pTexts->code;
    }
    return QStringLiteral("-");
}

int CHpfSmartKeyboardData::intValue(int) const
{
    return 0;
}

double CHpfSmartKeyboardData::doubleValue(int) const
{
    return 0;
}

qint64 CHpfSmartKeyboardData::int64Value(int) const
{
    return 0;
}

const QColor& CHpfSmartKeyboardData::textColor(int) const
{
    return skinColor("clr_noChange");
}

void CHpfSmartKeyboardData::cellStyle(int, int, QString&, QString&) const {}

QString CHpfSmartKeyboardData::key() const
{
    // The instrument's own code, even where the code column shows the internal one. compare uses
    // it to break ties.
    return utf8(baseOf(m_pInstrument).instr_code());
}

QStringList CHpfSmartKeyboardData::texts(int column) const
{
    // Outside the name column, and in English, there is exactly one text. Otherwise the list holds
    // the simplified and then the traditional name, leaving out a missing one, so it may have zero
    // to two entries and an index does not tell which script it is.
    if (column != kColumnName || languageSetting() == kEnglish) {
        return {text(column)};
    }
    const auto& base = baseOf(m_pInstrument);
    QStringList names;
    const QString cn = firstNonEmpty({&base.cn_simple_name(), &base.cn_full_name()});
    if (!cn.isEmpty()) {
        names << cn;
    }
    const QString tc = firstNonEmpty({&base.tc_simple_name(), &base.tc_full_name()});
    if (!tc.isEmpty()) {
        names << tc;
    }
    return names;
}

QString CHpfSmartKeyboardData::textAt(int column, int variant) const
{
    if (column != kColumnName) {
        return dataText(column);
    }
    const auto& base = baseOf(m_pInstrument);
    // Variant 0 prefers the simplified name and variant 1 the traditional one, both falling back
    // to English. Other variants give the name dataText shows.
    if (variant == 0) {
        return firstNonEmpty(
            {&base.cn_simple_name(), &base.cn_full_name(), &base.en_simple_name(), &base.en_full_name()});
    }
    if (variant == 1) {
        return firstNonEmpty(
            {&base.tc_simple_name(), &base.tc_full_name(), &base.en_simple_name(), &base.en_full_name()});
    }
    return dataText(column);
}

CHpfSmartKeyboardTableModel::CHpfSmartKeyboardTableModel() : CStripedHpfTableModel(true) {}

QString CHpfSmartKeyboardTableModel::headerText(int column) const
{
    if (column == kColumnName) {
        return QCoreApplication::translate("CHpfSmartKeyboardTableModel", "名称");
    }
    return column == kColumnCode ? QCoreApplication::translate("CHpfSmartKeyboardTableModel", "代码") : QString();
}

int CHpfSmartKeyboardTableModel::columnType(int column) const
{
    // compare tests for type 10 before it orders by the position of a Chinese search key, so the
    // two values have to change together.
    return column == kColumnName || column == kColumnCode ? 10 : 0;
}

void CHpfSmartKeyboardTableModel::clear()
{
    // Without this the next applySearch would bring the batch rows back, as it reads them besides
    // the base model's rows.
    m_batchRows.clear();
    IBaseHpfTableModel::clear();
}

void CHpfSmartKeyboardTableModel::setRows(std::vector<uicore::HpfRowPtr> rows)
{
    // Replaces the previous batch without touching the view; the rows become visible through the
    // next applySearch.
    m_batchRows = std::move(rows);
}

int CHpfSmartKeyboardTableModel::classify(const QString& text)
{
    // Characters outside Latin-1 do not convert to letters or digits, so Chinese text fails both
    // tests below and reaches containsChinese. Examples: "hsi" gives 1, "700" gives 2, "恒指2701"
    // gives 3 and "HSI2701" gives 0. An empty text gives 1, because all_of holds for an empty
    // range.
    const QByteArray latin = text.toLatin1();
    if (std::all_of(latin.begin(), latin.end(),
                    [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); })) {
        return 1;
    }
    if (std::all_of(latin.begin(), latin.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 2;
    }
    return containsChinese(text) ? 3 : 0;
}

bool CHpfSmartKeyboardTableModel::matchInstrument(int kind, const CHpfSmartKeyboardData& row,
                                                  const QString& text, SmartKeyboardMatch& match)
{
    return matchInstrument(kind, row, text, text.toUpper(), match);
}

bool CHpfSmartKeyboardTableModel::matchInstrument(int kind, const CHpfSmartKeyboardData& row,
                                                  const QString& text, const QString& upperText,
                                                  SmartKeyboardMatch& match)
{
    const SmartKeyboardTexts& texts = row.searchTexts();
    if (kind == 3) {
        // Position and exactness come from either script, the simplified position winning when
        // both contain the text. Without a hit the search goes on to the codes and the English
        // name.
        const int cpos = texts.cnSimple.indexOf(text);
        const int tpos = texts.tcSimple.indexOf(text);
        if (cpos >= 0 || tpos >= 0) {
            match = {text == texts.cnSimple || text == texts.tcSimple, cpos >= 0 ? cpos : tpos, 1};
            return true;
        }
    }
    if (kind == 1) {
        // A hit in the initials decides before the codes are looked at, so it is reported as a
        // name hit (kind 1) even if the code would match too.
        const int pos = texts.initials.indexOf(upperText);
        if (pos >= 0) {
            match = {texts.initials == upperText, pos, 1};
            return true;
        }
    }
    const QString codes[3] = {texts.code, texts.codeUpper, texts.codeLower};
    if (findIn(text, codes, match, 2)) {
        return true;
    }
    // A month shown by its internal code is still the code its name reads ("恒指2701" is
    // HSI2701): typed from its start, that code finds it as the shown one does.
    if (!texts.ownCode.isEmpty() && !text.isEmpty()) {
        for (const QString* own : {&texts.ownCode, &texts.ownCodeUpper, &texts.ownCodeLower}) {
            if (own->startsWith(text)) {
                match = {*own == text, 0, 2};
                return true;
            }
        }
    }
    const QString englishes[3] = {texts.english, texts.englishUpper, texts.englishLower};
    return findIn(text, englishes, match, 1);
}

void CHpfSmartKeyboardTableModel::applySearch(const QList<int>& columns, const QSet<QString>& keywords)
{
    Q_UNUSED(columns);
    // Only one keyword is used. QSet has no defined order, so callers should pass a single one.
    const QString text = keywords.isEmpty() ? QString() : *keywords.begin();
    // Batch rows come before the model's own, and this order survives among exact hits and among
    // ties of the stable sort. The copied shared pointers keep the rows alive while Entry holds
    // raw pointers into them.
    std::vector<uicore::HpfRowPtr> snapshot = m_batchRows;
    for (const uicore::HpfRowPtr& row : allRows()) {
        snapshot.push_back(row);
    }
    const int kind = classify(text);
    const QString upperText = text.toUpper();

    struct Entry
    {
        const CHpfSmartKeyboardData* data;
        uicore::HpfRowPtr row;
        SmartKeyboardMatch match;
        bool digits;  // the display code is digits only
    };
    QList<uicore::HpfRowPtr> exact;
    std::vector<Entry> rest;
    for (const uicore::HpfRowPtr& row : snapshot) {
        const auto* data = dynamic_cast<const CHpfSmartKeyboardData*>(row.get());
        SmartKeyboardMatch match;
        if (data == nullptr || !matchInstrument(kind, *data, text, upperText, match)) {
            continue;
        }
        if (match.bExact) {
            exact.push_back(row);
        } else {
            // The digit test is done once per row here rather than in every comparison of the
            // sort, and only for a digit keyword, whose sort alone reads it.
            rest.push_back({data, row, match, kind == 2 && allDigits(data->displayCode())});
        }
    }

    QElapsedTimer clock;
    clock.start();
    if (kind == 2) {
        std::stable_sort(rest.begin(), rest.end(), [](const Entry& a, const Entry& b) {
            // For digits, code hits come before name hits, and codes made only of digits before
            // other codes.
            if (a.match.nKind != b.match.nKind) {
                return a.match.nKind == 2;
            }
            if (a.match.nKind == 2) {
                const bool da = a.digits;
                const bool db = b.digits;
                if (da != db) {
                    return da;
                }
                if (da) {
                    // Two codes of digits: by number, equal numbers by their texts.
                    const int order = compareDigitCodes(a.data->displayCode(), b.data->displayCode());
                    if (order != 0) {
                        return order < 0;
                    }
                    return a.data->displayCode() < b.data->displayCode();
                }
            }
            if (a.match.nPos != b.match.nPos) {
                return a.match.nPos < b.match.nPos;
            }
            return a.data->displayCode() < b.data->displayCode();
        });
    } else {
        // Only the position counts for other keywords, whether the hit was in a name or a code;
        // equal positions keep the snapshot order.
        std::stable_sort(rest.begin(), rest.end(),
                         [](const Entry& a, const Entry& b) { return a.match.nPos < b.match.nPos; });
    }
    QList<uicore::HpfRowPtr> view = exact;
    view.reserve(exact.size() + static_cast<int>(rest.size()));
    for (Entry& entry : rest) {
        view.push_back(std::move(entry.row));
    }
    setViewRows(view);
    // The time covers sorting and handing over the view, not the matching before it.
    qDebug().nospace() << "  time = " << clock.elapsed() << "msec.";
}

CHpfSmartKeyboarTraits::CHpfSmartKeyboarTraits(uicore::IBaseHpfTableModel* model)
    : CHpfTableModelCompareTraits(model)
{
}

int CHpfSmartKeyboarTraits::compare(const uicore::IBaseHpfTableData* a,
                                    const uicore::IBaseHpfTableData* b) const
{
    if (a == nullptr) {
        return -1;
    }
    if (b == nullptr) {
        return 1;
    }
    if (model() == nullptr) {
        return 0;
    }
    const auto* da = dynamic_cast<const CHpfSmartKeyboardData*>(a);
    const auto* db = dynamic_cast<const CHpfSmartKeyboardData*>(b);
    const int ra = smartKeyboardMarketRank(da != nullptr ? da->instrument() : nullptr);
    const int rb = smartKeyboardMarketRank(db != nullptr ? db->instrument() : nullptr);
    // Market rank decides before the sort order is read, so the reversal below does not apply to
    // it.
    if (ra != rb) {
        return rb - ra;
    }
    const int column = sortColumn();
    if (column >= 0 && model()->columnType(column) == 10 && containsChinese(m_strSearchKey)) {
        // With a Chinese search key, the name that contains it earlier comes first in ascending
        // order: a hit at 0 precedes one at 2, and equal positions go by key. Variant 0 is used,
        // so positions refer to the simplified name whatever the language.
        const int pa = a->textAt(column, 0).indexOf(m_strSearchKey);
        const int pb = b->textAt(column, 0).indexOf(m_strSearchKey);
        int order = pa != pb ? (pa < pb ? -1 : 1) : a->key().compare(b->key());
        if (sortOrder() != 0) {
            order = -order;
        }
        return order;
    }
    return CHpfTableModelCompareTraits::compare(a, b);
}

}  // namespace norva::pylon::ui
