/*
 * Makes a line edit that accepts non-negative whole numbers and reads its value back. The
 * validator stops text that is no number while the user types; wholeNumberOf then parses what is
 * left, and the caller compares it with its own range.
 */
#include "ui/uiDialog/settings/settings_number_field.h"

#include <climits>
#include <utility>

#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/validators.h"

namespace norva::pylon::ui {

uicore::CLineEdit* makeWholeNumberField(int id, QWidget* parent, std::function<void()> onRefused)
{
    auto* field = new uicore::CLineEdit(id, parent);
    field->setFixedSize(36, 18);
    field->setTextMargins(2, 1, 2, 1);
    // Any whole number is taken: the page tells its own range, and a refused key says why instead
    // of vanishing.
    auto* validator = new uicore::CIntValidator(0, INT_MAX, field);
    validator->setKeepOutOfRange(true);
    // The callback is moved into the lambda and lives as long as the connection, so whatever it
    // captures must outlive the field. An empty callback is allowed.
    QObject::connect(validator, &uicore::CIntValidator::sigInvalidate, field,
                     [onRefused = std::move(onRefused)](int, int) {
                         if (onRefused) {
                             onRefused();
                         }
                     });
    field->setValidator(validator);
    field->setStyleSheet(QStringLiteral(
        "QLineEdit{color:rgb(0, 0, 0);background: transparent;border : 1px solid rgb(67,83,101);"
        "color:rgb(221, 221, 221);}QLineEdit:disabled {color:rgb(146, 146, 158);}"
        "QLineEdit:focus {border: 1px solid rgba(79, 155, 255, 1);background: transparent;}"));
    return field;
}

std::optional<int> wholeNumberOf(const uicore::CLineEdit* field)
{
    if (field == nullptr) {
        return std::nullopt;
    }
    bool ok = false;
    // toInt clears ok for empty text and for a number beyond int, so a plain 0 stays distinct from
    // no number.
    const int value = field->stripGroupSeparators(field->text()).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace norva::pylon::ui
