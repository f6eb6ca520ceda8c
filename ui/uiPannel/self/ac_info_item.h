#pragma once

#include <QString>
#include <QVariant>

#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/labels.h"

namespace norva::pylon::uicore {
class CComboBox;
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// Colour modes of a figure: -1 not set (always neutral), 0 gains in the rise colour, 1 the
// reverse (the user's rise/fall colour setting).
constexpr int kFigureColorUnset = -1;

// The large figure of an account summary: a tile with an icon, a caption, an optional help
// button, the value and its unit. The value is coloured by its sign and hidden as "***" while
// the summary's amounts are hidden. Every message of the tile ends here. GUI thread.
class CAcInfoItem : public uicore::CImageWidget
{
    Q_OBJECT

public:
    static constexpr int kHelpId = 40003;

    CAcInfoItem(const QString& bgKey, const QString& iconKey, QWidget* parent = nullptr);

    void setTitle(const QString& text);
    void setUnit(const QString& text);
    void setHelpLink(bool visible, const QString& url);
    void setValue(const QString& text);
    void setColorMode(int mode);
    void setMasked(bool masked);
    // 0 the rise colour, 1 neutral; the text stays.
    void setValueColorState(int state);

    QString title() const;
    QString unit() const;
    QString value() const { return m_strValue; }
    QString shownText() const;
    const char* valueFontKey() const { return m_pShownFont; }
    const char* valueColorKey() const { return m_pColorKey; }
    bool isMasked() const { return m_bMasked; }
    const QString& helpLink() const { return m_strHelpLink; }
    uicore::CPushButton* helpButton() const { return m_pHelp; }

    void updateSkin(int a, int b) override;
    void updateSkin() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    void applySizes();
    void showValue(const char* font);

    uicore::CLabel* m_pIcon;
    uicore::CSimpleTextWidget* m_pTitle;
    uicore::CLabel* m_pValue;
    uicore::CSimpleTextWidget* m_pUnit;
    uicore::CPushButton* m_pHelp;
    QString m_strIconKey;
    QString m_strHelpLink;
    QString m_strValue = QStringLiteral("--");
    bool m_bMasked = false;
    const char* m_pFontKey = "fnt_18";
    const char* m_pShownFont = "fnt_18";
    const char* m_pColorKey = "clr_noChange";
    int m_nColorMode = kFigureColorUnset;
};

// The small figure of an account summary: a caption and a value on one line, or a choice box
// in place of the value once it has choices (the currency chooser). GUI thread.
class CTextItem : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kChoiceId = 40005;

    explicit CTextItem(QWidget* parent = nullptr);

    void setTitle(const QString& text);
    void setValue(const QString& text);
    void setColorMode(int mode);
    void setMasked(bool masked);

    void addChoice(const QString& text, const QString& iconKey, const QVariant& data);
    void clearChoices();
    int choiceCount() const;
    int choiceData(int index) const;
    int currentChoiceData() const;
    QString currentChoiceText() const;

    QString title() const;
    QString value() const { return m_strValue; }
    QString shownText() const;
    QString valueColorKey() const { return m_strColorKey; }
    bool isMasked() const { return m_bMasked; }
    uicore::CComboBox* choiceBox() const { return m_pChoice; }
    uicore::CSimpleTextWidget* valueText() const { return m_pValue; }

    using uicore::CBaseWidget::updateSkin;
    void updateSkin(int a, int b) override;

private:
    uicore::CSimpleTextWidget* m_pTitle;
    uicore::CSimpleTextWidget* m_pValue;
    QString m_strValue = QStringLiteral("0.00");
    uicore::CComboBox* m_pChoice;
    QString m_strColorKey = QStringLiteral("clr_noChange");
    bool m_bMasked = false;
    int m_nColorMode = kFigureColorUnset;
};

}  // namespace norva::pylon::ui
