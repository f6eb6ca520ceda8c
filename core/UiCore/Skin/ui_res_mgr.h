#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStaticText>
#include <QString>

#include <memory>
#include <vector>

#include "configure/singleton_template.h"

class QTranslator;

namespace norva::pylon::uicore {

class CColorMgr;
class CFontMgr;
class CImageMgr;
class CSizeMgr;
class CTextEngine;
struct CPreparedGlyphs;

// The skin of the running program: colours and images of the theme, fonts and sizes of a font
// folder, prepared static texts and the one translator. Widgets look everything up by key
// ("clr_", "fnt_", "siz_"/"size_"/"tc_siz_", "img_"/"icon_"/"ico_"/"bg_"/"norva_"); a missing key
// never fails but gives the fallback. Returned references stay valid for the process and show
// later reloads. getInstance from any thread; everything else on the GUI thread.
class CUIResMgr : public norva::utility::CSingleTonTemplate<CUIResMgr>
{
public:
    virtual ~CUIResMgr();

    const QColor& color(const QString& key) const;
    // "rgba(r, g, b, a)"; "rgba(0, 0, 0, 255)" for a missing key.
    QString colorString(const QString& key) const;
    const QFont& font(const QString& key) const;
    const QFont& registerFont(const QFont& font);
    QString fontKey(const QFont& font);
    int size(const QString& key) const;
    const QPixmap& pixmap(const QString& key);
    QString imageUrl(const QString& key) const;
    QStaticText* staticText(const QString& text, const QFont& font);
    const std::vector<CPreparedGlyphs>* glyphRuns(const QStaticText* text) const;
    const std::vector<QStaticText*>& ellipsisDots() const;

    int theme() const { return m_nTheme; }
    int language() const { return m_nLanguage; }

    // 0 "metro_black" (dark), 1 "metro" (light): colours, images, the default font and size
    // schemes, then the text engine's dots.
    void loadTheme(int theme);
    // The font and size schemes of the folder "a_b"; keys it lacks keep their values.
    void loadFontScheme(int a, int b);
    // 0 simplified Chinese, 1 traditional Chinese (Hong Kong), 2 English, other values simplified
    // Chinese. The current language loads nothing.
    void setLanguage(int language);

    // The panel groups (trade types) whose windows carry the current skin; both loaders empty it.
    void markGroupSkinned(int groupId);
    bool isGroupSkinned(int groupId) const;
    // The trade types whose dock trees carry the current skin; a list of its own, emptied by both
    // loaders as well.
    void noteSkinnedTradeType(int tradeType);
    bool isSkinnedTradeType(int tradeType) const;

private:
    friend class norva::utility::CSingleTonTemplate<CUIResMgr>;
    CUIResMgr();

    void loadFontFolder(const QString& folder, bool shippedDefaults);

    int m_nTheme = 0;
    std::vector<int> m_skinnedGroups;
    std::vector<int> m_skinnedTradeTypes;
    std::unique_ptr<CColorMgr> m_pColorMgr;
    std::unique_ptr<CImageMgr> m_pImageMgr;
    std::unique_ptr<CFontMgr> m_pFontMgr;
    std::unique_ptr<CSizeMgr> m_pSizeMgr;
    std::unique_ptr<CTextEngine> m_pTextEngine;
    int m_nLanguage = 0;
    std::unique_ptr<QTranslator> m_pTranslator;
};

}  // namespace norva::pylon::uicore
