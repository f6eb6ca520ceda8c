#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

#include <memory>

namespace norva::pylon::ui {

// One PDF opened with MuPDF: the pixel size of every page is read at open, pixels are made
// only for the page asked. The context and document live as long as this object. GUI thread.
class CPdfDocument
{
public:
    // 150 % of MuPDF's base resolution (72 dpi).
    static constexpr float kScale = 1.5f;
    // A page whose image would be larger than this on either side refuses the whole file, and
    // so does a file whose pages together would be taller than a widget may be.
    static constexpr int kMaxPageSide = 16384;
    static constexpr int kMaxPages = 12000;

    CPdfDocument();
    ~CPdfDocument();
    CPdfDocument(const CPdfDocument&) = delete;
    CPdfDocument& operator=(const CPdfDocument&) = delete;

    // False with the reason (MuPDF's message or the check that failed); everything made so far
    // is released.
    bool open(const QString& path, QString* error);
    int pageCount() const { return m_sizes.size(); }
    // Pixel size of the page's image.
    QSize pageSize(int page) const { return m_sizes.value(page); }
    // The page's image (RGB888); null on a MuPDF failure, with the reason.
    QImage render(int page, QString* error) const;

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    QVector<QSize> m_sizes;
};

}  // namespace norva::pylon::ui
