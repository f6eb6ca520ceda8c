#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::quote {
class KlineDataMin;
class QuoteBasicInfo;
class QuoteSnapshot;
}  // namespace norva::quote
namespace norva::pylon::uicore {
class CLabel;
}

namespace norva::pylon::ui {

// One title/value cell of a detail grid. GUI thread.
class CInfoItem : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    explicit CInfoItem(QWidget* parent = nullptr);

    void setTitle(const std::string& name);
    // rounded: the same figure with fewer decimals, which the item shows where the text does not
    // fit beside its whole title (the whole figure in its tip).
    void setValue(const QString& text, const QString& rounded = QString());
    void setValueColor(const QString& key);
    void setRiseFallMode(int mode);
    void setFitFont(bool on) { m_bFitFont = on; }
    void setFieldId(int id);
    // What of the item shows: on a grid too narrow for its items' least width the next item lies
    // over its right end. 0: all of it.
    void setShownWidth(int width);

    int fieldId() const { return m_nFieldId; }
    QString title() const;
    QString value() const;
    const QString& colorKey() const { return m_strColorKey; }
    uicore::CLabel* titleLabel() const { return m_pTitleLabel; }
    uicore::CLabel* valueLabel() const { return m_pValueLabel; }

    void updateSkin() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The title at its text's width and the value beside it; a value that does not fit beside
    // the whole title, nor rounded, takes its room from the title, which is cut (whole in its tip).
    void layoutLabels();

    uicore::CLabel* m_pTitleLabel = nullptr;
    QString m_strTitle;
    int m_nShownWidth = 0;
    uicore::CLabel* m_pValueLabel = nullptr;
    QString m_strValue;
    QString m_strRounded;
    int m_nFieldId = -1;
    QString m_strColorKey;
    QByteArray m_colorKeyBytes;  // the label keeps a pointer to the key's bytes
    int m_nRiseFallMode = 0;
    bool m_bFitFont = false;
};

// The grid of label/value items, three to a row and 23 px each, taken from the quote-field file
// under the subclass's product key; foldable to three rows. GUI thread.
class CQuoteDetailInfoBase : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;
    using BasicInfoPtr = std::shared_ptr<norva::quote::QuoteBasicInfo>;
    using SnapshotPtr = std::shared_ptr<norva::quote::QuoteSnapshot>;
    using KlineMinPtr = std::shared_ptr<norva::quote::KlineDataMin>;

    explicit CQuoteDetailInfoBase(QWidget* parent = nullptr);

    virtual void setLanguage(int language);
    // Builds the grid of the product key (set by the subclass's constructor) and shows the
    // instrument's board lot where the grid has one.
    virtual void updateInstInfo(InstrumentPtr instrument);
    virtual void updateQuoteBs(BasicInfoPtr basic) { Q_UNUSED(basic); }
    virtual void updateSnapShot(SnapshotPtr snapshot) { Q_UNUSED(snapshot); }
    virtual void updateKLineMinData(KlineMinPtr bar) { Q_UNUSED(bar); }

    void clearValues();
    void setFold(bool fold) { m_bFolded = fold; }
    bool isFolded() const { return m_bFolded; }
    bool isFoldable() const;
    void setRiseFallMode(int mode);
    void layoutItems();
    CInfoItem* findItem(int fieldId) const;
    QString compareColorKey(double value, double reference) const;
    // The lot item: the instrument's board lot, which its ticket steps by, else the basic
    // information's lot size; without either (no basic information yet) the item keeps its text.
    void showBoardLot(std::optional<std::int64_t> basicLot) const;
    int itemCount() const { return static_cast<int>(m_vecItems.size()); }
    const std::string& productKey() const { return m_strProductKey; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Builds the items of the product key once; the instrument is stored first.
    void buildItems(const InstrumentPtr& instrument);
    void setItemValue(int fieldId, const QString& text);
    void setItemValue(int fieldId, const QString& text, double value, double reference);

    InstrumentPtr m_instInfo;
    BasicInfoPtr m_quoteBs;
    SnapshotPtr m_snapShot;
    // Non-owning: the items are the grid's Qt children.
    std::vector<QPointer<CInfoItem>> m_vecItems;
    int m_nRiseFallMode = 0;
    int m_nLanguage = 0;
    std::string m_strProductKey;
    // The field id of the lot item; 0 for a grid without one (set by the subclass's constructor).
    int m_nLotFieldId = 0;
    bool m_bFolded = false;
};

}  // namespace norva::pylon::ui
