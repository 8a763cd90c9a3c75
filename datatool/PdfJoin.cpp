/*
 * Joins PDF files with qpdf. add() checks a file, opens it, appends its pages to one shared empty
 * document and records outline entries that point at the copied pages, keeping the source open.
 * write() builds the outline from those entries, streams the joined document through a pipeline
 * into a QSaveFile, and commits it only when writing succeeded. Failed checks and qpdf exceptions
 * become messages prefixed with the file's path. The output's minimum PDF version is the highest
 * of the sources, and never below 1.3.
 */
#include "datatool/PdfJoin.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>

#include <qpdf/PDFVersion.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Outline levels kept from a file's own outline; deeper entries are left out.
constexpr int MaxOutlineDepth = 32;

// One entry of the joined file's outline; page is in the joined file, unset when the entry has no
// destination that was copied.
struct OutlineEntry {
    std::string title;
    QPDFObjectHandle page;
    bool open = false;
    std::vector<OutlineEntry> kids;
};

// Hands what QPDFWriter writes to a QSaveFile; a failed write ends the writing.
class SaveFilePipeline : public Pipeline {
public:
    explicit SaveFilePipeline(QSaveFile& file) : Pipeline("joined PDF", nullptr), m_file(file) {}
    void write(unsigned char const* data, size_t length) override {
        // A short write throws. QPDFWriter::write passes the exception out to the catch in
        // PdfJoin::write, which cancels the save file.
        if (m_file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
            static_cast<qint64>(length)) {
            throw std::runtime_error(m_file.errorString().toStdString());
        }
    }
    // There is nothing to flush here; QSaveFile::commit in PdfJoin::write closes the file.
    void finish() override {}

private:
    QSaveFile& m_file;
};

// Why a file cannot be read as a PDF, or empty when it can be tried.
QString unreadable(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QStringLiteral("no such file");
    }
    if (!info.isFile()) {
        return QStringLiteral("not a file");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot be read: ") + file.errorString();
    }
    // MatchContent judges the file by its bytes, not its extension, so a PDF under another name is
    // accepted and a non-PDF named .pdf is refused.
    if (!QMimeDatabase()
             .mimeTypeForFile(path, QMimeDatabase::MatchContent)
             .inherits(QStringLiteral("application/pdf"))) {
        return QStringLiteral("not a PDF file");
    }
    return {};
}

QString failure(const std::exception& error) {
    // qpdf's own exceptions carry an error code. A password error gets its own message, and any
    // other qpdf error is reported as damage with qpdf's detail. Every other exception uses
    // what().
    if (const auto* pdf = dynamic_cast<const QPDFExc*>(&error)) {
        if (pdf->getErrorCode() == qpdf_e_password) {
            return QStringLiteral("needs a password to open");
        }
        return QStringLiteral("damaged beyond repair: ") + QString::fromStdString(pdf->getMessageDetail());
    }
    return QStringLiteral("cannot be read: ") + QString::fromStdString(error.what());
}

// Opens a PDF file; throws as qpdf does.
std::shared_ptr<QPDF> open(const QString& path) {
    auto pdf = QPDF::create();
    // Warnings are not printed, but anyWarnings() still reports them; write() uses that to list
    // the files qpdf had to repair.
    pdf->setSuppressWarnings(true);
    pdf->processFile(QFile::encodeName(path).constData());
    return pdf;
}

// depth is 1 for a top-level item, and kids are read only while depth is below 32, so an item at
// depth 32 keeps its title but loses its kids; this also bounds the recursion. A positive getCount
// marks the item open. Its destination page is looked up by the source page's object id, so a
// destination outside the copied pages leaves page unset.
OutlineEntry copyEntry(QPDFOutlineObjectHelper& item, const std::map<QPDFObjGen, QPDFObjectHandle>& pages, int depth) {
    OutlineEntry entry{item.getTitle(), {}, item.getCount() > 0, {}};
    QPDFObjectHandle page = item.getDestPage();
    if (!page.isNull()) {
        const auto copied = pages.find(page.getObjGen());
        if (copied != pages.end()) {
            entry.page = copied->second;
        }
    }
    if (depth < MaxOutlineDepth) {
        for (QPDFOutlineObjectHelper& kid : item.getKids()) {
            entry.kids.push_back(copyEntry(kid, pages, depth + 1));
        }
    }
    return entry;
}

// Makes the entries as outline items under parent; returns how many of them and of their
// descendants are shown while parent is open.
int makeItems(QPDF& pdf, QPDFObjectHandle parent, const std::vector<OutlineEntry>& entries) {
    // previous starts out uninitialized, so the first item becomes the parent's /First. Each later
    // item is linked /Prev and /Next with the one before it, and the newest item is always /Last.
    QPDFObjectHandle previous;
    int shown = 0;
    for (const OutlineEntry& entry : entries) {
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(entry.title));
        item.replaceKey("/Parent", parent);
        if (entry.page.isInitialized()) {
            item.replaceKey("/Dest", QPDFObjectHandle::newArray({entry.page, QPDFObjectHandle::newName("/Fit")}));
        }
        if (previous.isInitialized()) {
            previous.replaceKey("/Next", item);
            item.replaceKey("/Prev", previous);
        } else {
            parent.replaceKey("/First", item);
        }
        parent.replaceKey("/Last", item);
        previous = item;
        ++shown;
        if (!entry.kids.empty()) {
            const int below = makeItems(pdf, item, entry.kids);
            // /Count is positive when the entry is open and negative when closed. Example: an open
            // entry has a leaf kid and a closed kid with 3 leaves. The closed kid gets /Count -3
            // and adds 0, so below is 2, the entry gets /Count 2, and it adds 1 + 2 = 3 to shown.
            item.replaceKey("/Count", QPDFObjectHandle::newInteger(entry.open ? below : -below));
            shown += entry.open ? below : 0;
        }
    }
    return shown;
}

} // namespace

struct PdfJoin::Document {
    Document() {
        joined.setSuppressWarnings(true);
        // emptyPDF gives joined a catalog and an empty page tree, which add() appends to.
        joined.emptyPDF();
    }

    QPDF joined;
    // The files read, kept open until the joined file is written: the pages' contents are copied then.
    std::vector<std::pair<QString, std::shared_ptr<QPDF>>> sources;
    std::vector<OutlineEntry> outline;
    // Starts at 1.3 and only rises, through updateIfGreater in add().
    PDFVersion version{1, 3};
};

PdfJoin::PdfJoin() : m_document(std::make_unique<Document>()) {}

PdfJoin::~PdfJoin() = default;

bool PdfJoin::add(const QString& path, const QString& title, bool keepOutline) {
    const QString reason = unreadable(path);
    if (!reason.isEmpty()) {
        m_error = path + QStringLiteral(": ") + reason;
        return false;
    }
    try {
        std::shared_ptr<QPDF> source = open(path);
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*source).getAllPages();
        if (pages.empty()) {
            m_error = path + QStringLiteral(": has no pages");
            return false;
        }
        QPDFPageDocumentHelper joined(m_document->joined);
        std::map<QPDFObjGen, QPDFObjectHandle> copied;
        for (const QPDFPageObjectHelper& page : pages) {
            // The page goes at the end of joined's pages, so back() is its copy. The map takes the
            // source page's object id to that copy, which lets outline destinations be retargeted.
            joined.addPage(page, false);
            copied[page.getObjectHandle().getObjGen()] = m_document->joined.getAllPages().back();
        }
        std::vector<OutlineEntry> entries;
        if (keepOutline) {
            QPDFOutlineDocumentHelper outline(*source);
            for (QPDFOutlineObjectHelper& item : outline.getTopLevelOutlines()) {
                entries.push_back(copyEntry(item, copied, 1));
            }
        }
        if (entries.empty()) {
            // This is the fallback entry: closed, with no kids, pointing at the file's first
            // copied page. It is used when keepOutline is false or the file's outline has no
            // top-level items.
            entries.push_back({title.toStdString(), copied[pages.front().getObjectHandle().getObjGen()], false, {}});
        }
        m_document->outline.insert(m_document->outline.end(), entries.begin(), entries.end());
        m_document->version.updateIfGreater(source->getVersionAsPDFVersion());
        m_document->sources.emplace_back(path, std::move(source));
    } catch (const std::exception& error) {
        m_error = path + QStringLiteral(": ") + failure(error);
        return false;
    }
    return true;
}

bool PdfJoin::write(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = path + QStringLiteral(": cannot be written: ") + file.errorString();
        return false;
    }
    try {
        QPDF& joined = m_document->joined;
        QPDFObjectHandle outlines = joined.makeIndirectObject(QPDFObjectHandle::newDictionary());
        outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
        // The top-level /Count is the number of items visible with every closed entry folded.
        outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(makeItems(joined, outlines, m_document->outline)));
        joined.getRoot().replaceKey("/Outlines", outlines);

        SaveFilePipeline output(file);
        QPDFWriter writer(joined);
        writer.setOutputPipeline(&output);
        writer.setMinimumPDFVersion(m_document->version);
        writer.write();
    } catch (const std::exception& error) {
        // Cancelling discards the temporary file, so the target stays as it was.
        file.cancelWriting();
        m_error = path + QStringLiteral(": cannot be written: ") + QString::fromStdString(error.what());
        return false;
    }
    // commit renames the temporary file into place; when it fails, the target is also left
    // untouched.
    if (!file.commit()) {
        m_error = path + QStringLiteral(": cannot be written: ") + file.errorString();
        return false;
    }
    // The repaired files are listed only after a successful write.
    for (const auto& [source, pdf] : m_document->sources) {
        if (pdf->anyWarnings()) {
            m_repaired << source;
        }
    }
    return true;
}

int PdfJoin::pageCount() const {
    return static_cast<int>(m_document->joined.getAllPages().size());
}

// Opens the file only to count its pages. Unlike add(), the error returned here carries no path
// prefix.
int PdfJoin::pageCount(const QString& path, QString& error) {
    const QString reason = unreadable(path);
    if (!reason.isEmpty()) {
        error = reason;
        return -1;
    }
    try {
        return static_cast<int>(open(path)->getAllPages().size());
    } catch (const std::exception& problem) {
        error = failure(problem);
        return -1;
    }
}
