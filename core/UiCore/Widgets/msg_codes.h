#pragma once

#include <cstdint>

// The codes of the message chain (CMsgDeliver). w is by convention the sending control's id (or a
// command id for MsgCommand), l a value; what data points to is given per code. Codes below 5000000
// are control, table and dock events; from 5000000 up, commands and notices between panels.
namespace norva::pylon::uicore::msg {

enum MsgCode : std::uint32_t
{
    MsgFocusIn = 0,          // data: the widget (QObject*); null when from activation
    MsgButtonPress = 1,      // w id, l x, text y, data the button
    MsgButtonHoverMove = 2,  // w id, l x, text y, data the button
    MsgButtonDragMove = 3,   // w id, l x, text y, data the button
    MsgButtonRelease = 4,    // w id, l new state, text caption, data the button or null
    MsgCommand = 5,          // w command or control id, l value or check state, text caption
    MsgButtonEnter = 6,      // w id, l state, text caption, data the button
    MsgButtonLeave = 7,      // w id, l state, text caption, data the button
    MsgTextClicked = 8,      // w id, text the text
    MsgMouseMove = 9,        // data: MouseMsgRecord
    MsgMousePress = 10,      // data: MouseMsgRecord
    MsgMouseRelease = 11,    // data: MouseMsgRecord
    MsgScroll = 12,          // w bar (0 horizontal, 1 vertical) or table id, l value
    MsgColumnResized = 13,   // w column id, l width
    MsgNumberColumnWidth = 14,
    MsgEnsureRowVisible = 15,
    MsgHeaderContentWidth = 16,
    MsgShowColumnSettings = 17,
    MsgFitColumns = 18,
    MsgShowRowSettings = 19,
    MsgHideColumn = 20,
    MsgLockColumn = 21,
    MsgFilterIconPressed = 23,
    MsgFilterRequested = 24,  // data: the cell rectangle on the screen (QRect)
    MsgHeaderClicked = 25,
    MsgColumnDragStart = 26,
    MsgColumnDragMove = 27,
    MsgColumnShiftStep = 28,
    MsgAutoScrollQuery = 29,  // data: a bool the table sets
    MsgColumnDragMove2 = 30,
    MsgColumnDrop = 31,
    MsgTableLayout = 32,     // w table id, text the layout text
    MsgRowHeight = 33,
    MsgFontPixelSize = 34,
    MsgHeaderArrow = 35,
    MsgTableContextMenu = 36,
    MsgPanelResized = 37,
    MsgTableResized = 38,
    MsgRowSelected = 39,
    MsgMultiSelection = 40,
    MsgRowDoubleClicked = 41,
    MsgDeleteKey = 42,
    MsgColumnFilterSet = 45,
    MsgRowPressed = 46,
    MsgColumnMenu = 47,
    MsgFormatPopupHidden = 49,
    MsgDeleteRows = 50,  // data: the ordered set of row ids
    MsgLayoutLocked = 51,
    MsgColumnRepaint = 52,
    MsgActiveColumnPainted = 55,
    MsgTabChanged = 56,
    MsgSliderMoved = 57,
    MsgCheckClicked = 58,
    MsgCheckStateChanged = 59,
    MsgCheckFocusIn = 60,
    MsgCheckFocusOut = 61,
    MsgComboIndexChanged = 62,
    MsgComboTextChanged = 63,
    MsgComboActivatedIndex = 64,
    MsgComboActivatedValue = 65,
    MsgComboEditTextChanged = 66,
    MsgComboFocusOut = 67,
    MsgComboPopupClosed = 68,
    MsgSpinValueChanged = 69,
    MsgBoxItemReleased = 71,
    MsgBoxItemDelete = 72,
    MsgRadioToggled = 73,
    MsgRadioClicked = 74,
    MsgTimeEdited = 76,
    MsgLineTextEdited = 78,
    MsgLineTextChanged = 79,
    MsgLineEditingFinished = 80,
    MsgLineReturnPressed = 81,
    MsgLineEnterReleased = 82,
    MsgLineFocusOut = 83,
    MsgLineFocusIn = 84,
    MsgRemeasure = 88,
    MsgParameterEdited = 91,
    MsgLineStep = 92,  // l 1000 up, 1001 down
    MsgParameterTextChanged = 96,
    MsgLineUnitCycled = 93,
    MsgParameterCell = 97,
    MsgDockTitle = 99,            // text the selected tab set's title
    MsgDockUnlockAsk = 101,       // a drag while the layout is locked
    MsgDockRemoveTab = 103,       // w tab index, l 1 delete the page / 0 keep it, data the page
    MsgDockTabTitle = 104,        // text the new title
    MsgQueryWindowKey = 105,      // data: QString slot
    MsgQueryWindowTitle = 106,    // data: QString slot
    MsgDockRemoveChild = 108,     // w sender's index, data the sender (IDockElement*)
    MsgDockCollapse = 110,        // w sender's index, data the remaining child (IDockElement*)
    MsgDockLastTabGone = 112,     // w removed index, l 1
    MsgDockPlaceBeside = 114,     // w sender's index, l 0 before / 1 after, text "H" or "V", data the new element
    MsgDockOrientation = 116,     // data: int slot preset -1
    MsgDockStripLeave = 118,
    MsgDockStripMove = 119,       // data: QMouseEvent
    MsgDockStripPress = 120,      // data: QMouseEvent
    MsgDockStripRelease = 121,    // data: QMouseEvent
    MsgDockSelect = 123,          // data: the dock widget (IDockElement*)
    MsgActivateWindow = 124,
    MsgDockSelectionFrame = 125,  // w 1 show / 0 hide, l selected, text title, data QRect on the screen
    MsgDockWindowEmpty = 126,
    MsgQueryWindowWidget = 129,  // data: QWidget* slot
    MsgDockPanelCount = 144,     // data: int slot
    MsgHelpOverlayMove = 147,    // data: QPoint in the overlay
    MsgHelpOverlayPress = 148,   // data: QPoint in the overlay
    MsgDelegateValue1 = 190,
    MsgDelegateValue2 = 191,
    MsgDelegateValue3 = 192,
    MsgCellButtonClicked = 193,
    MsgHpfColumn = 194,
    MsgLineNavigationKey = 195,  // l 1 Return, Enter, Down or Tab; 0 Up
    MsgDrawListPress = 201,
    MsgTabBarChanged = 206,
    MsgTabBarLeftIcon = 207,
    MsgTabBarRightIcon = 208,
    MsgLabelClicked = 209,
    MsgNewsDoubleClicked = 210,
    MsgCalendarDateClicked = 211,
    MsgTableAfterResize = 212,
    MsgTableColumnMoved = 213,
    MsgColumnRowHover = 214,

    MsgLoginFormFinished = 5000000,
    MsgFormClose = 5000001,
    MsgShowTradingPage = 5000002,
    MsgCodeTyped = 5000003,
    MsgCodeLineEdit = 5000004,
    MsgSettingsChanged = 5000005,
    MsgSettingsChanged2 = 5000006,
    MsgSkinReapplied = 5000007,
    MsgSafetySettingsChanged = 5000008,
    MsgReportPage = 5000009,
    MsgSwitchPanelType = 5000011,
    MsgTradePanelShell = 5000012,
    MsgHideChart = 5000013,
    MsgShrinkList = 5000014,
    MsgMt5OrderTicket = 5000016,
    MsgAccountBusiness1 = 5000017,
    MsgAccountBusiness2 = 5000018,
    MsgAccountBusiness3 = 5000019,
    MsgOrderCommand = 5000020,
    MsgOrderCommand2 = 5000021,
    MsgPositionCommand1 = 5000025,
    MsgPositionCommand2 = 5000026,
    MsgPositionCommand3 = 5000027,
    MsgPositionsUpdated = 5000028,
    MsgPendingOrdersUpdated = 5000029,
    MsgTradePanelShell2 = 5000031,
    MsgStockTradePage = 5000032,
    MsgTradeVerification = 5000033,
    MsgStockTradePage2 = 5000034,
    MsgBuySellItemHover = 5000036,
    MsgBrokerPopupHover = 5000037,
};

// Command ids carried as w of MsgCommand instead of as codes.
enum CommandId : std::uint32_t
{
    CmdReportDataChanged = 5000010,
    CmdTickSessionType = 5000043,
};

}  // namespace norva::pylon::uicore::msg
