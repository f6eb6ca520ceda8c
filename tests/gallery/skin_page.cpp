// Page "skin": every colour key as a swatch, every font key as a sample line and every image in
// each of its states, once at its own size (large pictures smaller) and once stretched through
// its cuts.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "gallery/gallery_pages.h"

namespace norva::gallery {

namespace {

using pylon::uicore::CNStateJiuGongImage;
using pylon::uicore::CUIResMgr;

struct ImageCell
{
    std::unique_ptr<CNStateJiuGongImage> image;
    int state;
    QRect rect;
    QString name;
};

class CSkinPage : public pylon::uicore::CBaseWidget, public IGalleryPage
{
public:
    CSkinPage() : CBaseWidget(QStringLiteral("gallery_skin"), true)
    {
        QFile file(QStringLiteral(NORVA_SKIN_DESCRIPTION));
        if (file.open(QIODevice::ReadOnly)) {
            m_desc = QJsonDocument::fromJson(file.readAll()).object();
        }
        layoutCells();
    }

    QWidget* widget() override { return this; }

    QVector<GalleryCell> cells() const override
    {
        QVector<GalleryCell> cells;
        for (const ImageCell& cell : m_images) {
            cells.push_back({cell.name, cell.rect});
        }
        return cells;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        CUIResMgr* res = CUIResMgr::getInstance();
        QPainter p(this);
        p.fillRect(rect(), res->color(QStringLiteral("clr_bk")));
        for (const auto& [key, swatch] : m_swatches) {
            p.fillRect(swatch, res->color(key));
            p.setPen(res->color(QStringLiteral("clr_widget_border_line")));
            p.drawRect(swatch.adjusted(0, 0, -1, -1));
        }
        p.setPen(res->color(QStringLiteral("clr_text")));
        for (const auto& [key, line] : m_fontLines) {
            p.setFont(res->font(key));
            p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, key + QStringLiteral("  价格 成交量 Price 12,345.678"));
        }
        for (const ImageCell& cell : m_images) {
            cell.image->draw(&p, cell.state, cell.rect);
        }
    }

private:
    void layoutCells()
    {
        const int left = 16;
        int x = left;
        int y = 16;
        const QJsonObject colors = m_desc.value(QLatin1String("colors")).toObject();
        for (const QString& key : colors.keys()) {
            if (x + 26 > 1880) {
                x = left;
                y += 20;
            }
            m_swatches.push_back({key, QRect(x, y, 26, 16)});
            x += 30;
        }
        y += 28;
        const QJsonObject fonts = m_desc.value(QLatin1String("fonts")).toObject();
        int column = 0;
        const int fontTop = y;
        for (const QString& key : fonts.keys()) {
            m_fontLines.push_back({key, QRect(left + column * 470, y, 460, 20)});
            y += 20;
            if (y > fontTop + 7 * 20) {
                y = fontTop;
                ++column;
            }
        }
        y = fontTop + 8 * 20 + 12;
        x = left;
        int rowHeight = 0;
        const QJsonObject images = m_desc.value(QLatin1String("images")).toObject();
        for (const QString& name : images.keys()) {
            const QJsonObject entry = images.value(name).toObject();
            const int states = entry.value(QLatin1String("states")).toInt(1);
            const QJsonArray size = entry.value(QLatin1String("size")).toArray();
            const QJsonArray cuts = entry.value(QLatin1String("cuts")).toArray();
            // Large pictures (the login banner, the wide list buttons) are shown smaller, so the
            // whole page stays on a 1080-line screen.
            const int scale = std::max(1, (std::max(size.at(0).toInt(), size.at(1).toInt()) + 99) / 100);
            const int w = size.at(0).toInt() / scale;
            const int h = size.at(1).toInt() / scale;
            // Cut images also drawn stretched: the borders must stay and the middle grow.
            const bool stretch = cuts.size() == 4;
            const int sw = stretch ? w + w / 2 : w;
            const int sh = stretch ? h + h / 4 : h;
            const int needed = states * (w + 4) + (stretch ? states * (sw + 4) : 0) + 12;
            const auto wrapUnlessFits = [&](int width) {
                if (x + width > 1880) {
                    x = left;
                    y += rowHeight + 10;
                    rowHeight = 0;
                }
            };
            wrapUnlessFits(needed);
            // An image wider than a row goes on cell by cell over the next rows.
            for (int s = 0; s < states; ++s) {
                wrapUnlessFits(w);
                addCell(name, s, QRect(x, y, w, h), cuts);
                x += w + 4;
                rowHeight = std::max(rowHeight, h);
            }
            if (stretch) {
                for (int s = 0; s < states; ++s) {
                    wrapUnlessFits(sw);
                    addCell(name, s, QRect(x, y, sw, sh), cuts);
                    x += sw + 4;
                    rowHeight = std::max(rowHeight, sh);
                }
            }
            x += 12;
        }
        setFixedSize(1888, std::max(y + rowHeight + 16, 600));
    }

    void addCell(const QString& name, int state, const QRect& rect, const QJsonArray& cuts)
    {
        const int states = m_desc.value(QLatin1String("images")).toObject().value(name).toObject().value(QLatin1String("states")).toInt(1);
        auto image = cuts.size() == 4
                         ? std::make_unique<CNStateJiuGongImage>(true, name, states, cuts.at(0).toInt(), cuts.at(1).toInt(),
                                                                 cuts.at(2).toInt(), cuts.at(3).toInt())
                         : std::make_unique<CNStateJiuGongImage>(true, name, states, -1, -1, -1, -1);
        m_images.push_back({std::move(image), state, rect, QStringLiteral("%1#%2").arg(name).arg(state)});
    }

    QJsonObject m_desc;
    std::vector<std::pair<QString, QRect>> m_swatches;
    std::vector<std::pair<QString, QRect>> m_fontLines;
    std::vector<ImageCell> m_images;
};

}  // namespace

IGalleryPage* createGalleryPage(const QString& name)
{
    if (name == QLatin1String("skin")) {
        return new CSkinPage;
    }
    if (name == QLatin1String("login")) {
        return createLoginPage();
    }
    if (name == QLatin1String("dialogs")) {
        return createDialogsPage();
    }
    if (name == QLatin1String("controls")) {
        return createControlsPage();
    }
    if (name == QLatin1String("choosers")) {
        return createChoosersPage();
    }
    if (name == QLatin1String("dock")) {
        return createDockPage();
    }
    if (name == QLatin1String("input")) {
        return createInputPage();
    }
    if (name == QLatin1String("table-body")) {
        return createTableBodyPage();
    }
    if (name == QLatin1String("table")) {
        return createTablePage();
    }
    if (name == QLatin1String("quote-widgets")) {
        return createQuoteWidgetsPage();
    }
    if (name == QLatin1String("charts")) {
        return createChartsPage();
    }
    if (name == QLatin1String("ticket")) {
        return createTicketPage();
    }
    if (name == QLatin1String("trade-login")) {
        return createTradeLoginPage();
    }
    if (name == QLatin1String("watchlists")) {
        return createWatchlistsPage();
    }
    if (name == QLatin1String("mt5-dialogs")) {
        return createMt5DialogsPage();
    }
    if (name == QLatin1String("tv-chart")) {
        return createTvChartPage();
    }
    if (name == QLatin1String("trade-form")) {
        return createTradeFormPage();
    }
    if (name == QLatin1String("pad")) {
        return createPadPage();
    }
    if (name == QLatin1String("bars")) {
        return createBarsPage();
    }
    if (name == QLatin1String("group")) {
        return createGroupPage();
    }
    if (name == QLatin1String("main")) {
        return createMainPage();
    }
    return nullptr;
}

}  // namespace norva::gallery
