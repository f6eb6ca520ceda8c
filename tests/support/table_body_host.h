/*
 * Connects a real table header and a real table panel through messages. Each message is recorded
 * by the base class first and then, for the codes known here, turned into calls on the two
 * children. Widths go to both: the header takes them by column id, the panel by current position,
 * so the header's order is the key between the two. Every change of width or host size ends in a
 * relayout, which stacks the panel under the header and lays its columns out again.
 */
#pragma once

#include <QResizeEvent>

#include <algorithm>

#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "support/recording_host.h"

namespace norva::test {

// A stand-in for the table around a header and a panel, for the body tests and the gallery: it
// records every message like the recording host and answers the header's and the panel's the way
// the table does (sort on a click, move a dropped column, follow a column drag, resize a column,
// size the number cell, scroll to a row).
class CTableBodyHost : public CRecordingHost
{
public:
    explicit CTableBodyHost(int columns, int tableId = 7, QWidget* parent = nullptr) : CRecordingHost(parent)
    {
        using namespace pylon::uicore;
        auto* header = new CBaseTableHeader(tableId, this);
        m_pPanel = new CBaseHpfTablePanel(tableId, header, this);
        // Set only once the panel exists, so a message sent while either child is being
        // constructed is recorded but not acted on.
        m_pHeader = header;
        m_pHeader->setTextStyle("clr_table_text_default", "fnt_table_text_default");
        m_pHeader->setGridLine("clr_table_split_line", 1);
        m_pHeader->setCellHeight(24);
        m_pHeader->setCellCount(columns);
        m_pPanel->setGridLine("clr_table_split_line", 1, "clr_table_sort_split_line", "clr_table_sort_noactive_split_line");
        m_pPanel->setSelectionKeys("clr_table_background_selected", "clr_table_background_selected_no_focus");
        m_pPanel->setBackgroundKeys("clr_table_background", "clr_table_number_background");
        m_pPanel->setRowHeight(20);
        m_pPanel->setColumnCount(columns);
        m_pPanel->setNumberColumnStyle("clr_table_text_default", "fnt_table_number_default", Qt::AlignCenter);
        for (int id = 0; id < columns; ++id) {
            setColumnWidth(id, 80);
        }
    }

    pylon::uicore::CBaseTableHeader* header() const { return m_pHeader; }
    pylon::uicore::CBaseHpfTablePanel* panel() const { return m_pPanel; }

    // After column 0 has moved to position 2, a width for id 0 goes to the panel's column 2.
    void setColumnWidth(int columnId, int width)
    {
        m_pHeader->setColumnWidth(columnId, width);
        m_pPanel->setColumnWidthAt(m_pHeader->positionOf(columnId), width);
        relayout();
    }

    // With a host 300 high and a header of 25, the panel starts at y 24 and is 276 high, ending
    // flush at 300. The height stops at 0 when the host is too low.
    void relayout()
    {
        const int headerHeight = m_pHeader->height();
        m_pHeader->setGeometry(0, 0, width(), headerHeight);
        // The header's bottom line lies over the panel's first grid line.
        m_pPanel->setGeometry(0, headerHeight - 1, width(), std::max(height() - headerHeight + 1, 0));
        // Called explicitly because a new column width alone leaves the panel's size unchanged and
        // so brings no resize event.
        m_pPanel->layoutColumns(m_pPanel->size());
    }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        using namespace pylon::uicore;
        const bool taken = CRecordingHost::handleMsg(code, w, l, text, data);
        if (m_pHeader == nullptr || m_pPanel == nullptr) {
            return taken;  // still being built
        }
        // The arguments travel unsigned; the cast brings a negative value back, 0xFFFFFFFF as -1.
        const int wi = static_cast<int>(w);
        const int li = static_cast<int>(l);
        switch (code) {
        case msg::MsgHeaderClicked:
            m_pPanel->toggleSort(li);
            break;
        case msg::MsgColumnDrop: {
            // Read before the header moves its cell, since the move changes the answer; both
            // children must get the same start position.
            const int from = m_pHeader->positionOf(wi);
            m_pHeader->moveCellAndRelayout(from, li);
            m_pPanel->moveColumn(from, li);
            break;
        }
        case msg::MsgColumnDragStart:
            m_pPanel->beginHeaderDrag(wi);
            break;
        case msg::MsgColumnDragMove:
            m_pPanel->followHeaderDrag(wi, li);
            break;
        case msg::MsgColumnShiftStep:
            m_pPanel->shiftColumn(wi, li);
            break;
        case msg::MsgColumnResized:
            // The reported width includes two grid line widths: 102 with a line of 1 stores 100.
            setColumnWidth(wi, li - 2 * m_pHeader->gridWidth());
            break;
        case msg::MsgNumberColumnWidth:
            m_pHeader->setNumberCellWidth(li);
            m_pPanel->layoutColumns(m_pPanel->size());
            break;
        case msg::MsgHeaderContentWidth:
            m_pPanel->layoutColumns(m_pPanel->size());
            break;
        case msg::MsgEnsureRowVisible: {
            // Content of 500 in a panel of 200 scrolls to 300 at most, so a request for 450 ends
            // at 300. The lower bound of 0 also keeps the clamp's range valid when the content is
            // shorter than the panel.
            const int most = std::max(m_pPanel->contentHeight() - m_pPanel->height(), 0);
            m_pPanel->setScrollOffsets(0, m_pPanel->width(), std::clamp(li, 0, most));
            break;
        }
        default:
            break;
        }
        return taken;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        CRecordingHost::resizeEvent(event);
        relayout();
    }

private:
    pylon::uicore::CBaseTableHeader* m_pHeader = nullptr;
    pylon::uicore::CBaseHpfTablePanel* m_pPanel = nullptr;
};

}  // namespace norva::test
