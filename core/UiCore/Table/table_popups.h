#pragma once

#include "core/UiCore/Widgets/base_dialog.h"

namespace norva::pylon::uicore {

class CBaseSlider;
class CSimpleTextWidget;

// The base of the small popups a table opens next to itself: a frameless translucent dialog with a
// nine-grid background and an optional title, closed as soon as it loses activation (a click
// anywhere else dismisses it); closing only hides it, so it can be shown again.
class CFloatWidget : public CCustomDialog
{
public:
    CFloatWidget(const char* backgroundKey, QWidget* parent);
    CFloatWidget(bool titled, QWidget* parent);

    void setTitle(const QString& title);
    CSimpleTextWidget* titleWidget() const { return m_pTitle; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTitle(bool shown);

    CSimpleTextWidget* m_pTitle = nullptr;
};

// The row-height popup: one slider (16 to 20); a slider move delivers 33 with the new height.
class CBaseTableRowSettingWidget : public CFloatWidget
{
    Q_OBJECT

public:
    explicit CBaseTableRowSettingWidget(QWidget* parent);

    void setRowHeight(int pixels);
    CBaseSlider* slider() const { return m_pSlider; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    CBaseSlider* m_pSlider;
    int m_nMinimum = 16;
    int m_nMaximum = 20;
};

// The format popup: font size (10 to 20, code 34) and row height (16 to 20, code 33); hiding it
// delivers 49, which fits the columns to the new font.
class CBaseTableUiSettingWidget : public CFloatWidget
{
    Q_OBJECT

public:
    explicit CBaseTableUiSettingWidget(QWidget* parent);

    void setFontSize(int pixels);
    void setRowHeight(int pixels);
    CBaseSlider* fontSlider() const { return m_pFontSlider; }
    CBaseSlider* rowSlider() const { return m_pRowSlider; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    CSimpleTextWidget* m_pFontLabel = nullptr;
    CSimpleTextWidget* m_pRowLabel = nullptr;
    CBaseSlider* m_pFontSlider = nullptr;
    CBaseSlider* m_pRowSlider = nullptr;
    int m_nFontMinimum = 10;
    int m_nFontMaximum = 20;
    int m_nRowMinimum = 16;
    int m_nRowMaximum = 20;
};

}  // namespace norva::pylon::uicore
