/*
 * Opens a PDF through MuPDF, measures its pages up front and renders single pages to QImage on
 * demand. The helpers turn MuPDF's exceptions into return values with an error text, so none
 * leaves this code. open builds everything in locals and stores it only when every check has
 * passed; render then depends on that stored context, document and size list. Both empty MuPDF's
 * resource store after use to keep memory down between pages.
 */
#include "ui/uiDialog/web/pdf_document.h"

extern "C" {
#include <mupdf/fitz.h>
}

namespace norva::pylon::ui {

namespace {

// Every MuPDF call sits in its own small function: fz_try is setjmp-based, so no C++ object
// with a destructor may live across it.

fz_context* newContext()
{
    // No lock functions are given, so the context and what is made from it must not be used by two
    // threads at once. The store has no size cap, which is why open and render empty it
    // themselves.
    return fz_new_context(nullptr, nullptr, FZ_STORE_UNLIMITED);
}

// Has to succeed before openDocument, which finds the format's handler among those registered.
// fz_var keeps ok valid across the longjmp, and the QString work waits until the try and catch
// blocks are over.
bool registerHandlers(fz_context* ctx, QString* error)
{
    bool ok = true;
    fz_var(ok);
    fz_try(ctx)
    {
        fz_register_document_handlers(ctx);
    }
    fz_catch(ctx)
    {
        ok = false;
    }
    if (!ok) {
        *error =
            QStringLiteral("cannot register document handlers: ") + QString::fromUtf8(fz_caught_message(ctx));
    }
    return ok;
}

// The path is expected in UTF-8. The caller owns the returned document; null means failure with
// *error set.
fz_document* openDocument(fz_context* ctx, const char* path, QString* error)
{
    fz_document* document = nullptr;
    fz_var(document);
    fz_try(ctx)
    {
        document = fz_open_document(ctx, path);
    }
    fz_catch(ctx)
    {
        document = nullptr;
    }
    if (document == nullptr) {
        *error = QStringLiteral("cannot open document: ") + QString::fromUtf8(fz_caught_message(ctx));
    }
    return document;
}

int countPages(fz_context* ctx, fz_document* document, QString* error)
{
    // -1 stands for a failure, so that a document with zero pages stays distinct and gets its own
    // message in open.
    int count = -1;
    fz_var(count);
    fz_try(ctx)
    {
        count = fz_count_pages(ctx, document);
    }
    fz_catch(ctx)
    {
        count = -1;
    }
    if (count < 0) {
        *error = QStringLiteral("cannot count number of pages: ") + QString::fromUtf8(fz_caught_message(ctx));
    }
    return count;
}

// Used for measuring and for drawing alike, so the sizes found in open match the images render
// returns.
fz_matrix pageTransform()
{
    return fz_pre_rotate(fz_scale(CPdfDocument::kScale, CPdfDocument::kScale), 0);
}

// The page's pixel box as the renderer rounds it; false on a failure.
bool pageBox(fz_context* ctx, fz_document* document, int number, fz_irect* box, QString* error)
{
    // Declared outside the try and marked with fz_var, so the fz_always block can drop it on
    // success and on failure; dropping null is allowed. Page numbers count from 0 here and from 1
    // in messages.
    fz_page* page = nullptr;
    bool ok = true;
    fz_var(page);
    fz_var(ok);
    fz_try(ctx)
    {
        page = fz_load_page(ctx, document, number);
        *box = fz_round_rect(fz_transform_rect(fz_bound_page(ctx, page), pageTransform()));
    }
    fz_always(ctx)
    {
        fz_drop_page(ctx, page);
    }
    fz_catch(ctx)
    {
        ok = false;
    }
    if (!ok) {
        *error = QStringLiteral("cannot load page %1: ").arg(number + 1) +
                 QString::fromUtf8(fz_caught_message(ctx));
    }
    return ok;
}

// The final 0 asks for no alpha channel, which gives the three components render checks for. The
// caller has to drop the pixmap.
fz_pixmap* renderPage(fz_context* ctx, fz_document* document, int number, QString* error)
{
    fz_pixmap* pixmap = nullptr;
    fz_var(pixmap);
    fz_try(ctx)
    {
        pixmap =
            fz_new_pixmap_from_page_number(ctx, document, number, pageTransform(), fz_device_rgb(ctx), 0);
    }
    fz_catch(ctx)
    {
        pixmap = nullptr;
    }
    if (pixmap == nullptr) {
        *error = QStringLiteral("cannot render page %1: ").arg(number + 1) +
                 QString::fromUtf8(fz_caught_message(ctx));
    }
    return pixmap;
}

}  // namespace

struct CPdfDocument::Handles
{
    fz_context* ctx = nullptr;
    fz_document* document = nullptr;

    // The document goes before the context, because dropping it needs the context. This also
    // cleans up after each early return in open, where document may still be null.
    ~Handles()
    {
        if (ctx != nullptr) {
            fz_drop_document(ctx, document);
            fz_drop_context(ctx);
        }
    }
};

CPdfDocument::CPdfDocument() = default;
// Defined here, where Handles is a complete type.
CPdfDocument::~CPdfDocument() = default;

bool CPdfDocument::open(const QString& path, QString* error)
{
    // The previous document is released at once, so after a failed open the object is empty and
    // render reports that there is no page.
    m_handles.reset();
    m_sizes.clear();
    auto handles = std::make_unique<Handles>();
    handles->ctx = newContext();
    if (handles->ctx == nullptr) {
        *error = QStringLiteral("cannot create mupdf context");
        return false;
    }
    if (!registerHandlers(handles->ctx, error)) {
        return false;
    }
    // Held in a variable because the pointer from constData() must stay valid during the call.
    const QByteArray utf8 = path.toUtf8();
    handles->document = openDocument(handles->ctx, utf8.constData(), error);
    if (handles->document == nullptr) {
        return false;
    }
    const int count = countPages(handles->ctx, handles->document, error);
    if (count < 0) {
        return false;
    }
    if (count <= 0 || count > kMaxPages) {
        *error = QStringLiteral("page number out of range: 1 page count:%1").arg(count);
        return false;
    }
    QVector<QSize> sizes;
    sizes.reserve(count);
    qint64 height = 0;
    for (int i = 0; i < count; ++i) {
        fz_irect box;
        if (!pageBox(handles->ctx, handles->document, i, &box, error)) {
            return false;
        }
        // Widened before subtracting, so extreme box corners cannot overflow an int.
        const qint64 w = static_cast<qint64>(box.x1) - box.x0;
        const qint64 h = static_cast<qint64>(box.y1) - box.y0;
        if (w <= 0 || h <= 0 || w > kMaxPageSide || h > kMaxPageSide) {
            *error = QStringLiteral("page %1 has an unusable size %2 x %3").arg(i + 1).arg(w).arg(h);
            return false;
        }
        // Pages and the gaps between them in one column widget.
        height += h + 10;
        // A page 1590 pixels high adds 1600 with its gap; a total of exactly 16000000 still
        // passes.
        if (height > 16000000) {
            *error = QStringLiteral("the document's pages are too tall together (%1 pages)").arg(count);
            return false;
        }
        sizes.append(QSize(static_cast<int>(w), static_cast<int>(h)));
    }
    // What sizing the pages cached is not needed until a page is drawn.
    fz_empty_store(handles->ctx);
    // Reached only when all pages have been measured, so m_handles and m_sizes always describe the
    // same document.
    m_handles = std::move(handles);
    m_sizes = std::move(sizes);
    return true;
}

// Pages count from 0. A null image means failure, with the reason in *error.
QImage CPdfDocument::render(int page, QString* error) const
{
    if (!m_handles || page < 0 || page >= m_sizes.size()) {
        *error = QStringLiteral("no page %1").arg(page + 1);
        return QImage();
    }
    fz_context* ctx = m_handles->ctx;
    fz_pixmap* pixmap = renderPage(ctx, m_handles->document, page, error);
    if (pixmap == nullptr) {
        return QImage();
    }
    const int w = fz_pixmap_width(ctx, pixmap);
    const int h = fz_pixmap_height(ctx, pixmap);
    QImage image;
    if (fz_pixmap_components(ctx, pixmap) == 3 && w > 0 && h > 0) {
        // A copy: the pixmap goes now.
        image = QImage(fz_pixmap_samples(ctx, pixmap), w, h, static_cast<int>(fz_pixmap_stride(ctx, pixmap)),
                       QImage::Format_RGB888)
                    .copy();
    } else {
        *error = QStringLiteral("page %1 rendered without RGB pixels").arg(page + 1);
    }
    // Must follow the copy above, which reads the pixmap's own memory.
    fz_drop_pixmap(ctx, pixmap);
    // The resources the page pulled in stay within the store's own limit only while drawn.
    fz_empty_store(ctx);
    return image;
}

}  // namespace norva::pylon::ui
