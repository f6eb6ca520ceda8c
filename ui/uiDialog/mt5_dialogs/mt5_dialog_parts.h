#pragma once

#include <QString>

#include <initializer_list>

class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace norva::pylon::uicore {
class CLabel;
class CLineEdit;
class CParameterCell;
class CPushButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CAttributeItem;
class COrderParamPage;

// The pieces the MT5 position dialogs share in their layouts.
namespace mt5parts {

// "品种" and the disabled symbol field, appended to the layout.
uicore::CLineEdit* symbolRow(QVBoxLayout* layout, const QString& caption, const QString& textColorKey,
                             QWidget* parent);
uicore::CLabel* captionLabel(const QString& text, QWidget* parent);
// The dark 341 x 102 panel of the position or order details, appended; its grid takes the rows.
QGridLayout* detailsPanel(QVBoxLayout* layout, QWidget* parent);
CAttributeItem* attributeRow(QGridLayout* grid, int row, int column, const QString& title);
void styleStepButtons(uicore::CParameterCell* cell);
// The page as high as the rows it shows, so the dialog's fixed height never squeezes one.
void fitParamPage(COrderParamPage* page, std::initializer_list<int> ids);
uicore::CPushButton* okButton(int id, int width, QWidget* parent);

}  // namespace mt5parts
}  // namespace norva::pylon::ui
