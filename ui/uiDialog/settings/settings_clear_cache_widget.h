#pragma once

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CCheckBox;
class CPushButton;
class CSimpleTextWidget;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The clear-files page: after a confirmation, empties "download/" (1001) and "log/" (1002) of the
// per-user data folder, keeping hidden entries and the log file the program writes, and says
// which entries could not be removed. GUI thread.
class CSettingsClearCacheWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    enum Control
    {
        IdDownloads = 1001,
        IdLogs = 1002,
        IdClear = 1003,
    };

    explicit CSettingsClearCacheWidget(QWidget* parent = nullptr);

    void retranslateUi() override;
    using CBaseWidget::updateSkin;
    void updateSkin() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CCheckBox* downloadsBox() const { return m_pDownloads; }
    uicore::CCheckBox* logsBox() const { return m_pLogs; }
    uicore::CPushButton* clearButton() const { return m_pClear; }

private:
    void clearFiles();

    uicore::CWidgetList* m_pBlock;
    uicore::CWidgetList* m_pBoxes;
    uicore::CSimpleTextWidget* m_pTitle;
    uicore::CCheckBox* m_pDownloads;
    uicore::CCheckBox* m_pLogs;
    uicore::CPushButton* m_pClear;
    uicore::CPushButton* m_pCancel;
};

}  // namespace norva::pylon::ui
