#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Joins PDF files into one with libqpdf: the pages of each file in turn, and an outline (bookmarks)
// of one top-level entry per file. Nothing is written until write(), which goes through a
// temporary file in the target's folder renamed into place.
class PdfJoin {
public:
    PdfJoin();
    ~PdfJoin();
    PdfJoin(const PdfJoin&) = delete;
    PdfJoin& operator=(const PdfJoin&) = delete;

    // Adds the pages of a file after those added before, with one outline entry `title` that points
    // at its first page. With keepOutline the file's own outline is kept instead, its entries at the
    // top level, and the entry `title` is made only when it has none. False, with error() naming
    // the file, when it is not a PDF, needs a password, is damaged beyond repair or has no pages.
    bool add(const QString& path, const QString& title, bool keepOutline);
    // Writes the joined file. False, with error() set and the target as it was, when that fails.
    bool write(const QString& path);

    int pageCount() const;
    // The files that qpdf read only after repairing them.
    const QStringList& repaired() const { return m_repaired; }
    const QString& error() const { return m_error; }

    // The number of pages of a PDF file, or -1 with error set when it cannot be read.
    static int pageCount(const QString& path, QString& error);

private:
    struct Document;
    std::unique_ptr<Document> m_document;
    QStringList m_repaired;
    QString m_error;
};
