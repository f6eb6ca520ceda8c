#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

#include "common_msg_def.pb.h"
#include "core/UiCore/Table/hpf_compare_traits.h"
#include "core/UiCore/Table/hpf_table_model.h"

namespace norva::pylon::ui {

using SmartKeyboardInstrument = std::shared_ptr<norva::common::InstrumentInfo>;

// The code the list shows and searches: the internal code where the terminal shows it, else
// instr_code. Keys and messages always use instr_code.
QString smartKeyboardDisplayCode(const SmartKeyboardInstrument& instrument);
// The pinyin initials the search matches letters against: those of the traditional short name
// with language 1, else of the simplified one, joined in order.
QString smartKeyboardInitials(const SmartKeyboardInstrument& instrument, int language);
// 10 SEHK stock or index .. 4 anything else; higher ranks list first.
int smartKeyboardMarketRank(const SmartKeyboardInstrument& instrument);

// The texts a row is searched by, worked out once (the popup: once per cache build) instead of
// for every row at every keystroke.
struct SmartKeyboardTexts
{
    QString code, codeUpper, codeLower;
    // instr_code where the row shows another code (a month by its internal code), else empty.
    QString ownCode, ownCodeUpper, ownCodeLower;
    QString english, englishUpper, englishLower;
    QString cnSimple, tcSimple;
    QString initials;
};
using SmartKeyboardTextsPtr = std::shared_ptr<const SmartKeyboardTexts>;
// language as for the initials; a negative one leaves them empty.
SmartKeyboardTextsPtr makeSmartKeyboardTexts(const SmartKeyboardInstrument& instrument, int language);

// One instrument of the result list. The initials are worked out by whoever builds the row (the
// popup once per cache build); a row built without them works them out itself.
class CHpfSmartKeyboardData : public uicore::IBaseHpfTableData
{
public:
    explicit CHpfSmartKeyboardData(SmartKeyboardInstrument instrument);
    CHpfSmartKeyboardData(SmartKeyboardInstrument instrument, QString initials);
    // With its texts worked out already (the popup's cache keeps them).
    CHpfSmartKeyboardData(SmartKeyboardInstrument instrument, SmartKeyboardTextsPtr texts);

    QString text(int column) const override;
    QString dataText(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;
    void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const override;
    QString key() const override;
    QStringList texts(int column) const override;
    // The name variant: 0 simplified, 1 traditional (each falling back to the English names).
    QString textAt(int column, int variant) const override;
    QStringList extraTexts() const override { return {}; }

    const SmartKeyboardInstrument& instrument() const { return m_pInstrument; }
    const QString& displayCode() const { return m_pTexts->code; }
    const QString& initials() const { return m_pTexts->initials; }
    const SmartKeyboardTexts& searchTexts() const { return *m_pTexts; }

private:
    SmartKeyboardInstrument m_pInstrument;
    SmartKeyboardTextsPtr m_pTexts;  // never null
};

struct SmartKeyboardMatch
{
    bool bExact = false;
    int nPos = 0;
    int nKind = 0;  // 1 name or initials, 2 code
};

// The rows of the result list and the search that picks and orders them. Rows handed over in one
// batch (setRows) are searched beside any added one by one, without entering the framework's
// ordered lists first: the search replaces the view anyway.
class CHpfSmartKeyboardTableModel : public uicore::CStripedHpfTableModel
{
public:
    CHpfSmartKeyboardTableModel();

    void reloadRows() override {}
    int columnCount() const override { return 3; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
    void clear() override;

    void setRows(std::vector<uicore::HpfRowPtr> rows);
    // The columns are not used; the search text is the first keyword.
    void applySearch(const QList<int>& columns, const QSet<QString>& keywords);

    // 1 letters (or empty), 2 digits, 3 Chinese, 0 anything else.
    static int classify(const QString& text);
    static bool matchInstrument(int kind, const CHpfSmartKeyboardData& row, const QString& text,
                                SmartKeyboardMatch& match);
    // The same with the text's upper case given (a search works it out once).
    static bool matchInstrument(int kind, const CHpfSmartKeyboardData& row, const QString& text,
                                const QString& upperText, SmartKeyboardMatch& match);

private:
    std::vector<uicore::HpfRowPtr> m_batchRows;
};

// Orders rows by market rank, then as the framework does; with a Chinese search text a text
// column sorts by where the text stands in the row's name.
class CHpfSmartKeyboarTraits : public uicore::CHpfTableModelCompareTraits
{
public:
    explicit CHpfSmartKeyboarTraits(uicore::IBaseHpfTableModel* model);

    void setSearchKey(const QString& key) { m_strSearchKey = key; }
    const QString& searchKey() const { return m_strSearchKey; }
    int compare(const uicore::IBaseHpfTableData* a, const uicore::IBaseHpfTableData* b) const override;

private:
    QString m_strSearchKey;
};

// True when the text holds a character of the CJK unified block.
bool containsChinese(const QString& text);

}  // namespace norva::pylon::ui
