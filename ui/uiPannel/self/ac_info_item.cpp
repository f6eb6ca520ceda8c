/*
 * Shows account figures in two widgets, a large tile and a one-line item, that keep the raw text
 * apart from what is on screen, so masking or a new colour mode can be applied from the stored
 * text. A new text is read as a number, and its sign and the colour mode give a colour key; in the
 * tile its length also gives a font key. Each widget then paints through one method that puts up
 * either the text or the mask. The two treat a zero differently: the tile may keep its previous
 * colour, while the item turns neutral.
 */
#include "ui/uiPannel/self/ac_info_item.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QIcon>
#include <QLocale>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/external_url.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::ui {

namespace {

constexpr const char* kRise = "clr_rise";
constexpr const char* kFall = "clr_fall";
constexpr const char* kNeutral = "clr_noChange";
constexpr const char* kMask = "***";
constexpr int kWidthLimit = 100000;

// 0 for zero and for anything that is not a number. The C locale takes "-1,234.50" as well,
// which the summaries' own texts look like.
double readFigure(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : 0.0;
}

// Steps the font down as the text grows, counting separators and sign as characters. "12,345.67"
// has 9 and takes fnt_16; "1,234,567.89" has 12 and takes fnt_14. The tests must stay in order
// from longest to shortest, because the first match wins.
const char* fontForLength(int length)
{
    if (length >= 19) {
        return "fnt_10";
    }
    if (length >= 16) {
        return "fnt_12";
    }
    if (length >= 12) {
        return "fnt_14";
    }
    if (length >= 9) {
        return "fnt_16";
    }
    return "fnt_18";
}

// The colour of a value under a mode; nullptr where the mode keeps the previous colour.
const char* signColour(double value, int mode)
{
    // The unset mode has to be tested first: past this point, every mode other than 0 counts as
    // reversed, so -5 gives clr_fall in mode 0 and clr_rise in mode 1.
    if (mode == kFigureColorUnset) {
        return kNeutral;
    }
    if (value > 0) {
        return mode == 0 ? kRise : kFall;
    }
    if (value < 0) {
        return mode == 0 ? kFall : kRise;
    }
    // Zero, which is also what "--" reads as, has no sign colour, so each caller must handle
    // nullptr.
    return nullptr;
}

}  // namespace

CAcInfoItem::CAcInfoItem(const QString& bgKey, const QString& iconKey, QWidget* parent)
    : uicore::CImageWidget(bgKey, 5, 10, 5, 10, parent), m_strIconKey(iconKey)
{
    m_pIcon = new uicore::CLabel(this);
    m_pIcon->setImageKey(iconKey);
    m_pIcon->setFixedSize(14, 14);
    m_pTitle = new uicore::CSimpleTextWidget(QString(), this);
    m_pTitle->setColorKey(QStringLiteral("clr_default_gray"));
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    m_pValue = new uicore::CLabel(this);
    m_pValue->setObjectName(QStringLiteral("ac_info_value"));
    m_pValue->setColorKey("clr_default");
    m_pValue->setFontKey("fnt_18");
    m_pUnit = new uicore::CSimpleTextWidget(QStringLiteral("HKD"), this);
    m_pUnit->setColorKey(QStringLiteral("clr_default"));
    m_pUnit->setFontKey(QStringLiteral("fnt_12"));
    m_pHelp = new uicore::CPushButton(QString(), kHelpId, this);
    m_pHelp->setIconOnly(QStringLiteral("norva_com_help"), 3);
    m_pHelp->setFixedSize(12, 14);
    m_pHelp->hide();

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->setContentsMargins(10, 0, 0, 0);
    header->addWidget(m_pIcon);
    header->addWidget(m_pTitle);
    header->addWidget(m_pHelp);
    header->addStretch();
    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(5);
    valueRow->setContentsMargins(27, 0, 0, 0);
    valueRow->addWidget(m_pValue, 0, Qt::AlignBottom);
    valueRow->addWidget(m_pUnit, 0, Qt::AlignBottom);
    valueRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(20);
    layout->setContentsMargins(0, 17, 0, 25);
    layout->addLayout(header);
    layout->addLayout(valueRow);
    applySizes();
    // Sends the default "--" down the normal path: it reads as 0 and, with the mode still unset,
    // comes out neutral in fnt_18. The value label must exist by now.
    setValue(m_strValue);
}

void CAcInfoItem::applySizes()
{
    const auto* skin = uicore::CUIResMgr::getInstance();
    setMaximumSize(skin->size(QStringLiteral("siz_self_info_max_width")),
                   skin->size(QStringLiteral("siz_self_info_max_height")));
    setMinimumSize(skin->size(QStringLiteral("siz_self_info_min_width")),
                   skin->size(QStringLiteral("siz_self_info_min_height")));
}

void CAcInfoItem::setTitle(const QString& text)
{
    m_pTitle->setText(text, kWidthLimit);
}

void CAcInfoItem::setUnit(const QString& text)
{
    m_pUnit->setText(text, kWidthLimit);
}

QString CAcInfoItem::title() const
{
    return m_pTitle->text();
}

QString CAcInfoItem::unit() const
{
    return m_pUnit->text();
}

QString CAcInfoItem::shownText() const
{
    return m_pValue->text();
}

// Visibility and link are independent, so a button shown with an empty link is possible; handleMsg
// then ignores its click.
void CAcInfoItem::setHelpLink(bool visible, const QString& url)
{
    m_strHelpLink = url;
    m_pHelp->setVisible(visible);
}

void CAcInfoItem::showValue(const char* font)
{
    m_pValue->setColorKey(m_pColorKey);
    // The three-character mask has a fixed font, while m_pFontKey keeps the one chosen for the
    // real text, ready for unmasking.
    m_pShownFont = m_bMasked ? "fnt_18" : font;
    m_pValue->setFontKey(m_pShownFont);
    m_pValue->setText(m_bMasked ? QString::fromLatin1(kMask) : m_strValue);
}

void CAcInfoItem::setValue(const QString& text)
{
    // The constructor and updateSkin pass m_strValue itself as the text, so this may be a
    // self-assignment, which leaves the string unchanged.
    m_strValue = text;
    m_pFontKey = fontForLength(text.size());
    // A zero under a set mode leaves the colour alone: in mode 0, "-5.00" followed by "0.00" stays
    // in the fall colour. With the mode unset the result is neutral for any text.
    if (const char* colour = signColour(readFigure(text), m_nColorMode)) {
        m_pColorKey = colour;
    }
    showValue(m_pFontKey);
}

void CAcInfoItem::setColorMode(int mode)
{
    if (mode == m_nColorMode) {
        return;
    }
    m_nColorMode = mode;
    const char* colour = signColour(readFigure(m_strValue), mode);
    // The old colour belongs to the old mode, so a zero goes neutral here instead of keeping it as
    // setValue does.
    m_pColorKey = colour != nullptr ? colour : kNeutral;
    m_pValue->setColorKey(m_pColorKey);
    m_pValue->setText(m_bMasked ? QString::fromLatin1(kMask) : m_strValue);
}

void CAcInfoItem::setMasked(bool masked)
{
    m_bMasked = masked;
    showValue(m_pFontKey);
}

// Overrides the sign colour until setValue or setColorMode picks another; a zero set later under a
// set mode keeps the override. States other than 0 and 1 change nothing.
void CAcInfoItem::setValueColorState(int state)
{
    if (state == 0) {
        m_pColorKey = kRise;
    } else if (state == 1) {
        m_pColorKey = kNeutral;
    } else {
        return;
    }
    m_pValue->setColorKey(m_pColorKey);
}

void CAcInfoItem::updateSkin(int a, int b)
{
    uicore::CBaseWidget::updateSkin(a, b);
    applySizes();
    m_pShownFont = "fnt_18";
    m_pValue->setFontKey(m_pShownFont);
    m_pUnit->setFontKey(QStringLiteral("fnt_12"));
}

void CAcInfoItem::updateSkin()
{
    uicore::CImageWidget::updateSkin();
    // Works out colour and font again from the stored text and repaints, keeping the mask if it is
    // on.
    setValue(m_strValue);
}

bool CAcInfoItem::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t /*l*/, QString /*text*/,
                            void* /*data*/)
{
    if (code == 5 && w == static_cast<std::uint32_t>(kHelpId) && !m_strHelpLink.isEmpty()) {
        uicore::openExternalUrl(QUrl(m_strHelpLink));
    }
    return true;
}

CTextItem::CTextItem(QWidget* parent) : uicore::CBaseWidget(parent)
{
    setObjectName(QStringLiteral("text_item"));
    m_pTitle = new uicore::CSimpleTextWidget(QStringLiteral("--"), this);
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    m_pTitle->setColorKey(QStringLiteral("clr_default_gray"));
    m_pValue = new uicore::CSimpleTextWidget(QStringLiteral("0.00"), this);
    m_pValue->setFontKey(QStringLiteral("fnt_14"));
    m_pValue->setColorKey(QStringLiteral("clr_default"));
    m_pChoice = new uicore::CComboBox(kChoiceId, this);
    m_pChoice->setObjectName(QStringLiteral("currency_select_combobox"));
    m_pChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pChoice->view()->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_pChoice->setFrame(false);
    // The choice box stays out of sight until addChoice swaps it in for the value.
    m_pChoice->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(15);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTitle, 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(m_pValue, 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(m_pChoice, 0, Qt::AlignLeft | Qt::AlignBottom);
}

void CTextItem::setTitle(const QString& text)
{
    m_pTitle->setText(text);
}

QString CTextItem::title() const
{
    return m_pTitle->text();
}

QString CTextItem::shownText() const
{
    return m_pValue->text();
}

void CTextItem::setValue(const QString& text)
{
    m_strValue = text;
    const char* colour = signColour(readFigure(text), m_nColorMode);
    m_strColorKey = QString::fromLatin1(colour != nullptr ? colour : kNeutral);
    // setMasked is also the repaint step: called with the present flag, it puts the new colour and
    // text on the label without changing the masking.
    setMasked(m_bMasked);
}

void CTextItem::setColorMode(int mode)
{
    if (mode == m_nColorMode) {
        return;
    }
    m_nColorMode = mode;
    const char* colour = signColour(readFigure(m_strValue), mode);
    m_strColorKey = QString::fromLatin1(colour != nullptr ? colour : kNeutral);
    setMasked(m_bMasked);
}

void CTextItem::setMasked(bool masked)
{
    m_bMasked = masked;
    m_pValue->setColorKey(m_strColorKey);
    // m_strValue is left untouched, so a value set while masked appears once the mask is lifted.
    m_pValue->setText(masked ? QString::fromLatin1(kMask) : m_strValue, kWidthLimit);
}

void CTextItem::addChoice(const QString& text, const QString& iconKey, const QVariant& data)
{
    m_pValue->hide();
    m_pChoice->show();
    // The first item added to an empty combo box moves its current index from -1 to 0, which would
    // be signalled as if the user had chosen it.
    const QSignalBlocker block(m_pChoice);
    m_pChoice->addItem(QIcon(uicore::CUIResMgr::getInstance()->pixmap(iconKey)), text, data);
}

// Empties the box without bringing the value label back: the item stays in its choice form, ready
// to be filled again.
void CTextItem::clearChoices()
{
    const QSignalBlocker block(m_pChoice);
    m_pChoice->clear();
}

int CTextItem::choiceCount() const
{
    return m_pChoice->count();
}

// An index out of range, or data that is no number, gives 0, so a caller can't tell these from a
// choice whose data is 0.
int CTextItem::choiceData(int index) const
{
    return m_pChoice->itemData(index).toInt();
}

int CTextItem::currentChoiceData() const
{
    return m_pChoice->currentData().toInt();
}

QString CTextItem::currentChoiceText() const
{
    return m_pChoice->currentText();
}

void CTextItem::updateSkin(int a, int b)
{
    uicore::CBaseWidget::updateSkin(a, b);
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    m_pValue->setFontKey(QStringLiteral("fnt_14"));
}

}  // namespace norva::pylon::ui
