/*
 * Builds and styles the layout pieces that several dialogs share. The functions keep no state:
 * each works on the layout, parent, cell or page it is given, and the new widgets belong to their
 * Qt parents. detailsPanel comes before attributeRow, which fills the grid it returns, and
 * fitParamPage is called once the rows to be shown are settled.
 */
#include "ui/uiDialog/mt5_dialogs/mt5_dialog_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"

namespace norva::pylon::ui::mt5parts {

// Returns the field so the caller can fill in the symbol; being disabled, it takes no typing from
// the user.
uicore::CLineEdit* symbolRow(QVBoxLayout* layout, const QString& caption, const QString& textColorKey,
                             QWidget* parent)
{
    auto* label = new uicore::CLabel(caption, parent);
    label->setColorKey("clr_default_gray");
    label->setFontKey("fnt_14");
    auto* edit = new uicore::CLineEdit(0, "norva_bg_lineedit_input", 14, 16, 14, 16, parent);
    edit->setObjectName(QStringLiteral("mt5_symbol"));
    edit->setFixedSize(278, 30);
    edit->setUnitFontKey(QStringLiteral("fnt_14"));
    edit->setTextColorKey(textColorKey);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(27, 0, 19, 0);
    row->setSpacing(4);
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addWidget(edit, 0, Qt::AlignVCenter);
    // The row was created without a parent; adding it hands its ownership to the given layout.
    layout->addLayout(row);
    return edit;
}

uicore::CLabel* captionLabel(const QString& text, QWidget* parent)
{
    auto* label = new uicore::CLabel(text, parent);
    label->setColorKey("clr_default_gray");
    label->setContentsMargins(0, 0, 0, 0);
    return label;
}

// The panel's own 10 px margins frame the grid, which adds none, so the rows share 321 x 82 px of
// the 341 x 102.
QGridLayout* detailsPanel(QVBoxLayout* layout, QWidget* parent)
{
    auto* panel = new uicore::CBaseWidget(parent);
    panel->setObjectName(QStringLiteral("mt5_details"));
    panel->setFixedSize(341, 102);
    panel->setContentsMargins(10, 10, 10, 10);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(45, 54, 69));
    panel->setPalette(palette);
    // The palette colour set above is painted only with auto-fill on.
    panel->setAutoFillBackground(true);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    return grid;
}

CAttributeItem* attributeRow(QGridLayout* grid, int row, int column, const QString& title)
{
    // The item's parent is the widget the grid is installed on, so the grid must already have one,
    // as that of detailsPanel does.
    auto* item = new CAttributeItem(QMargins(0, 0, 0, 0), QStringLiteral("fnt_14"), grid->parentWidget());
    item->setTitle(title);
    grid->addWidget(item, row, column);
    return item;
}

void styleStepButtons(uicore::CParameterCell* cell)
{
    struct Step
    {
        uicore::CPushButton* button;
        int side;
        const char* icon;
    };
    // The decrement button draws its right border line, the increment button its left one.
    for (const Step& step : {Step{cell->leftStepButton(), 2, "norva_dec_spin"},
                             Step{cell->rightStepButton(), 1, "norva_inc_spin"}}) {
        // A cell may lack one of the buttons; the other is still styled.
        if (step.button == nullptr) {
            continue;
        }
        step.button->setBorderColorKey("norva_order_param_cell_border_color");
        step.button->setBorderLine(step.side, true);
        step.button->setIcon(QString::fromLatin1(step.icon), 0, 2, 4);
    }
}

// Adds up the rows that are present and not hidden. Two shown rows of 30 px give 1 + 35 + 35 = 71;
// a third that is hidden or unknown to the page adds nothing. The height is fixed, so call this
// again after showing or hiding a row.
void fitParamPage(COrderParamPage* page, std::initializer_list<int> ids)
{
    // The page's column: 1 px on top, 5 px between rows.
    int height = 1;
    for (int id : ids) {
        QWidget* row = page->getParamRow(id);
        // isHidden() and not isVisible(): before the dialog is shown, isVisible() is false for
        // every row and the page would shrink to 1 px.
        if (row != nullptr && !row->isHidden()) {
            height += row->height() + 5;
        }
    }
    page->setFixedHeight(height);
}

// The caller picks id and width, while height, image, font and object name are the same for each
// dialog. Placing the button in a layout is left to the caller.
uicore::CPushButton* okButton(int id, int width, QWidget* parent)
{
    auto* button = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, id, 2, 4, 2, 4, parent);
    button->setObjectName(QStringLiteral("mt5_ok"));
    button->setFixedSize(width, 30);
    button->setTextColorKey("clr_dialog_ok_btn_color");
    button->setFontKey("fnt_14");
    return button;
}

}  // namespace norva::pylon::ui::mt5parts
