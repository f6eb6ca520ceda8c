/*
 * Shows an instrument's figures as a grid of title and value cells, three to a row, with the
 * fields and their names read from the configuration under the product key. The first successful
 * buildItems creates the cells; after that a new instrument only replaces the stored one, so the
 * product key has to be set beforehand. Figures then arrive by field id through setItemValue, and
 * each cell refits its title and value whenever either text or its size changes. The rise/fall
 * mode is held both by the grid, which colours new comparisons, and by each cell, which recolours
 * what it already shows, so it should be changed through the grid.
 */
#include "ui/uiPannel/report/quote_detail_info_base.h"

#include <QFontMetrics>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/quote_field_detail_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/simple_text.h"
#include "core/UiCore/Widgets/widget_geometry.h"

namespace norva::pylon::ui {

namespace {

constexpr int kRowHeight = 23;
constexpr int kColumns = 3;
constexpr int kFoldedRows = 3;

const QFont& skinFont(const char* key)
{
    return uicore::CUIResMgr::getInstance()->font(QString::fromLatin1(key));
}

// Yields no list when the configuration item is absent; callers then leave their cells as they
// are.
std::optional<QList<cfg::QuoteFieldItem>> fieldsOf(const std::string& key)
{
    const auto* item = cfg::CConfigureMgr::getInstance()->getQuoteFieldItem();
    if (item == nullptr) {
        return std::nullopt;
    }
    return item->getFieldList(QString::fromStdString(key));
}

// 0 picks name_zh, 1 picks name_tr and every other number falls back to name_en.
std::string nameFor(const cfg::QuoteFieldItem& field, int language)
{
    const QString& name = language == 0 ? field.name_zh : (language == 1 ? field.name_tr : field.name_en);
    return name.toStdString();
}

}  // namespace

CInfoItem::CInfoItem(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("info_item"));
    setMinimumWidth(115);
    m_pTitleLabel = new uicore::CLabel(this);
    m_pTitleLabel->setFontKey("fnt_12");
    m_pTitleLabel->setColorKey("clr_default_gray");
    m_pValueLabel = new uicore::CLabel(this);
    m_pValueLabel->setFontKey("fnt_12");
    m_pValueLabel->setColorKey("clr_default");
}

void CInfoItem::setTitle(const std::string& name)
{
    m_strTitle = QString::fromStdString(name);
    m_pTitleLabel->setText(m_strTitle);
    m_pTitleLabel->setFixedWidth(uicore::CSimpleText::textSize(m_strTitle, QStringLiteral("fnt_12")).width());
    layoutLabels();
}

// Only stores the limit, which the next layoutLabels applies. Zero or less means the cell's whole
// width.
void CInfoItem::setShownWidth(int width)
{
    m_nShownWidth = width;
}

void CInfoItem::setFieldId(int id)
{
    m_nFieldId = id;
    // Names that tell the cells apart in the widget tree.
    m_pTitleLabel->setObjectName(QStringLiteral("info_title_%1").arg(id));
    m_pValueLabel->setObjectName(QStringLiteral("info_value_%1").arg(id));
}

QString CInfoItem::title() const
{
    return m_strTitle;
}

QString CInfoItem::value() const
{
    return m_pValueLabel->text();
}

// The rounded form is kept only if it differs from the text, so an empty m_strRounded means there
// is no shorter form to fall back on.
void CInfoItem::setValue(const QString& text, const QString& rounded)
{
    m_strValue = text;
    m_strRounded = rounded != text ? rounded : QString();
    // Cleared before the layout, because layoutLabels sets the tooltip itself when it shows the
    // rounded form.
    m_pValueLabel->setToolTip(QString());
    m_pValueLabel->setText(text);
    layoutLabels();
    const QString shown = m_pValueLabel->text();
    const int width = m_pValueLabel->width();
    // Without m_bFitFont the font is left alone here, and a value that was rounded or would be
    // elided carries its full text as tooltip. With it, the font steps down to fnt_10 when the
    // shown text is too wide for fnt_12.
    if (!m_bFitFont) {
        if (shown != text || uicore::elideText(text, skinFont("fnt_12"), width) != text) {
            m_pValueLabel->setToolTip(text);
        }
    } else {
        m_pValueLabel->setFontKey(uicore::textFits(shown, skinFont("fnt_12"), width) ? "fnt_12" : "fnt_10");
    }
}

void CInfoItem::setValueColor(const QString& key)
{
    m_strColorKey = key;
    // Held in a member so that the pointer given to the label stays valid after this call and can
    // be passed again in updateSkin.
    m_colorKeyBytes = key.toUtf8();
    m_pValueLabel->setColorKey(m_colorKeyBytes.constData());
}

// Swaps the colour of a value already shown, since the cell does not know the reference it was
// compared with. Repeating the same mode swaps nothing, and clr_noChange or an unset colour is
// untouched.
void CInfoItem::setRiseFallMode(int mode)
{
    if (mode != m_nRiseFallMode) {
        if (m_strColorKey == QLatin1String("clr_rise")) {
            setValueColor(QStringLiteral("clr_fall"));
        } else if (m_strColorKey == QLatin1String("clr_fall")) {
            setValueColor(QStringLiteral("clr_rise"));
        }
    }
    m_nRiseFallMode = mode;
}

void CInfoItem::updateSkin()
{
    CBaseWidget::updateSkin();
    if (!m_strColorKey.isEmpty()) {
        m_pValueLabel->setColorKey(m_colorKeyBytes.constData());
    }
}

// The font is chosen after layoutLabels, which settles both the value's width and which form of it
// is shown.
void CInfoItem::resizeEvent(QResizeEvent* event)
{
    layoutLabels();
    const int valueWidth = m_pValueLabel->width();
    m_pValueLabel->setFontKey(uicore::textFits(m_pValueLabel->text(), skinFont("fnt_12"), valueWidth) ? "fnt_12" : "fnt_10");
    CBaseWidget::resizeEvent(event);
}

// Shares the shown width between title and value. With 115 px shown and a 60 px title, the value
// has 115 - 60 - 11 = 44 px. If it needs 50 px in fnt_10 and no rounded form fits, the title is
// cut to 115 - 11 - 50 = 54 px and elided.
void CInfoItem::layoutLabels()
{
    constexpr int kTitleX = 8;
    constexpr int kValueGap = 11;  // from the title's width to the value
    const int shown = m_nShownWidth > 0 ? std::min(width(), m_nShownWidth) : width();
    int titleWidth = uicore::CSimpleText::textSize(m_strTitle, QStringLiteral("fnt_12")).width();
    QString title = m_strTitle;
    // The value in the smaller of its fonts, then rounded: where even that does not fit beside the
    // whole title, the title gives way, never the figure.
    const QFont& smaller = skinFont("fnt_10");
    const auto besideTitle = [&](const QString& text) {
        return uicore::textFits(text, skinFont("fnt_12"), shown - titleWidth - kValueGap) ||
               uicore::textFits(text, smaller, shown - titleWidth - kValueGap);
    };
    // Before the first setValue the stored value is null, so the label's own text is measured
    // instead.
    QString value = m_strValue.isNull() ? m_pValueLabel->text() : m_strValue;
    if (!besideTitle(value) && !m_strRounded.isEmpty() && besideTitle(m_strRounded)) {
        value = m_strRounded;
    }
    if (!besideTitle(value)) {
        const int valueWidth = QFontMetrics(smaller).horizontalAdvance(value);
        titleWidth = std::max(shown - kValueGap - valueWidth, 0);
        title = uicore::elideText(m_strTitle, skinFont("fnt_12"), titleWidth);
    }
    if (m_pValueLabel->text() != value) {
        m_pValueLabel->setText(value);
    }
    if (value != m_strValue && !m_strValue.isNull()) {
        m_pValueLabel->setToolTip(m_strValue);
    }
    if (m_pTitleLabel->text() != title) {
        m_pTitleLabel->setText(title);
    }
    m_pTitleLabel->setToolTip(title != m_strTitle ? m_strTitle : QString());
    // The fixed width has to change before setGeometry, which Qt bounds by the widget's minimum
    // and maximum size.
    if (m_pTitleLabel->width() != titleWidth || m_pTitleLabel->minimumWidth() != titleWidth) {
        m_pTitleLabel->setFixedWidth(titleWidth);
    }
    m_pTitleLabel->setGeometry(kTitleX, 0, titleWidth, height());
    m_pValueLabel->setGeometry(titleWidth + kValueGap, 0, std::max(shown - titleWidth - kValueGap, 0), height());
    m_pTitleLabel->move(kTitleX, height() / 2 - m_pTitleLabel->sizeHint().height() / 2);
    m_pValueLabel->move(titleWidth + kValueGap, height() / 2 - m_pValueLabel->sizeHint().height() / 2);
}

CQuoteDetailInfoBase::CQuoteDetailInfoBase(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("quote_detail_info_base"));
    setFixedHeight(kRowHeight);
}

// Cells are matched to the configuration by field id, so the values they show survive the change
// of language.
void CQuoteDetailInfoBase::setLanguage(int language)
{
    m_nLanguage = language;
    const auto fields = fieldsOf(m_strProductKey);
    if (!fields) {
        return;
    }
    for (const auto& field : *fields) {
        if (CInfoItem* item = findItem(field.field_id)) {
            item->setTitle(nameFor(field, language));
        }
    }
    retranslateUi();
}

void CQuoteDetailInfoBase::buildItems(const InstrumentPtr& instrument)
{
    m_instInfo = instrument;
    // Existing cells are kept. If an earlier call found no configuration, the list is still empty
    // and this call tries again.
    if (!m_vecItems.empty()) {
        return;
    }
    const auto fields = fieldsOf(m_strProductKey);
    if (!fields) {
        return;
    }
    for (const auto& field : *fields) {
        auto* item = new CInfoItem(this);
        item->setTitle(nameFor(field, m_nLanguage));
        item->setFieldId(field.field_id);
        // Values coloured from here on follow the grid's mode.
        item->setRiseFallMode(m_nRiseFallMode);
        item->setValue(QStringLiteral("--"));
        m_vecItems.emplace_back(item);
    }
    layoutItems();
}

// Resets the texts only; each cell keeps its last colour.
void CQuoteDetailInfoBase::clearValues()
{
    for (const auto& item : m_vecItems) {
        if (item) {
            item->setValue(QStringLiteral("--"));
        }
    }
}

bool CQuoteDetailInfoBase::isFoldable() const
{
    // Divided as double so that a partly filled row counts: 9 cells give 3.0 and do not fold, 10
    // give 3.33 and do.
    return static_cast<double>(m_vecItems.size()) / kColumns > kFoldedRows;
}

void CQuoteDetailInfoBase::setRiseFallMode(int mode)
{
    for (const auto& item : m_vecItems) {
        if (item) {
            item->setRiseFallMode(mode);
        }
    }
    m_nRiseFallMode = mode;
}

// Places the cells row by row and sets the grid's height. That height change can bring another
// resizeEvent and so a second pass, which ends there because the height depends on the cell count
// and folding, not on the present height.
void CQuoteDetailInfoBase::layoutItems()
{
    const int cellWidth = static_cast<int>(std::lround(width() / 3.0));
    int column = 0;
    int row = 0;
    int rowsUsed = 0;
    for (const auto& item : m_vecItems) {
        if (!item) {
            continue;
        }
        uicore::showWithParent(item);
        // Rounding can push the last column past the edge: at width 401 a cell is 134 px, but the
        // third has only 401 - 268 = 133 px visible. Set before resize, whose event lays out the
        // labels with it.
        item->setShownWidth(std::min(cellWidth, width() - column * cellWidth));
        item->resize(cellWidth, kRowHeight);
        item->move(column * cellWidth, row * kRowHeight);
        rowsUsed = row + 1;
        if (++column == kColumns) {
            column = 0;
            ++row;
        }
    }
    // Cells below the third row keep their places and are merely cut off by the height.
    if (m_bFolded) {
        setFixedHeight(kFoldedRows * kRowHeight);
    } else {
        setFixedHeight(std::max(rowsUsed, 1) * kRowHeight);
    }
}

CInfoItem* CQuoteDetailInfoBase::findItem(int fieldId) const
{
    for (const auto& item : m_vecItems) {
        if (item && item->fieldId() == fieldId) {
            return item.data();
        }
    }
    return nullptr;
}

void CQuoteDetailInfoBase::updateInstInfo(InstrumentPtr instrument)
{
    // Has to come first: showBoardLot needs both the stored instrument and the built cells.
    buildItems(instrument);
    showBoardLot(std::nullopt);
}

// A lot field id of 0 means the grid has no such cell. A lot of 0 is written only when the caller
// passed a basicLot; otherwise the cell keeps its text.
void CQuoteDetailInfoBase::showBoardLot(std::optional<std::int64_t> basicLot) const
{
    CInfoItem* item = m_nLotFieldId != 0 ? findItem(m_nLotFieldId) : nullptr;
    if (item == nullptr) {
        return;
    }
    const std::int64_t lot =
        tradehelper::shownBoardLot(m_instInfo ? tradehelper::boardLot(*m_instInfo) : 0, basicLot.value_or(0));
    if (lot > 0 || basicLot) {
        item->setValue(QString::number(lot));
    }
}

// Any mode other than 0 exchanges the two keys: 10.5 against 10 gives clr_rise in mode 0 and
// clr_fall in mode 1. Equal numbers, or a NaN on either side, give clr_noChange.
QString CQuoteDetailInfoBase::compareColorKey(double value, double reference) const
{
    const QString rise = m_nRiseFallMode == 0 ? QStringLiteral("clr_rise") : QStringLiteral("clr_fall");
    const QString fall = m_nRiseFallMode == 0 ? QStringLiteral("clr_fall") : QStringLiteral("clr_rise");
    if (value > reference) {
        return rise;
    }
    if (value < reference) {
        return fall;
    }
    return QStringLiteral("clr_noChange");
}

// An id without a cell is ignored, so callers may send fields that the configuration leaves out.
// The cell's colour stays as it was.
void CQuoteDetailInfoBase::setItemValue(int fieldId, const QString& text)
{
    if (CInfoItem* item = findItem(fieldId)) {
        item->setValue(text);
    }
}

void CQuoteDetailInfoBase::setItemValue(int fieldId, const QString& text, double value, double reference)
{
    if (CInfoItem* item = findItem(fieldId)) {
        item->setValue(text);
        item->setValueColor(compareColorKey(value, reference));
    }
}

void CQuoteDetailInfoBase::resizeEvent(QResizeEvent* event)
{
    layoutItems();
    CBaseWidget::resizeEvent(event);
}

}  // namespace norva::pylon::ui
