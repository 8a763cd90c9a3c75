#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>

#include <functional>

struct gzFile_s;

// The blank-separated fields of one line of an apt.dat or nav.dat file.
using DatFields = QVarLengthArray<QByteArrayView, 32>;

// A text file of the apt.dat / nav.dat family, plain or gzip-compressed, read line by line
// through a fixed buffer, so that memory does not grow with the file.
class DatFile {
public:
    // Told how far the reading has come, 0 to 100, each time that changes.
    using Progress = std::function<void(int percent)>;

    explicit DatFile(QString path) : m_path(std::move(path)) {}
    ~DatFile();
    DatFile(const DatFile&) = delete;
    DatFile& operator=(const DatFile&) = delete;

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Opens the file and reads its first two lines: "I" or "A", then the version number; or just
    // the version line ("810 Version - ..."), as the first line that is not empty.
    // False, with error() set, when the file cannot be read or does not begin so.
    bool open();
    int version() const { return m_version; }
    // The next line without its line end (LF, CR LF or a lone CR); false at the end of the file
    // or on a read error (error() then tells which).
    bool readLine(QByteArray& line);
    // Empty unless opening or reading failed.
    const QString& error() const { return m_error; }
    const QString& path() const { return m_path; }

    // Splits a line at runs of blanks and tabs; the views point into line.
    static void split(QByteArrayView line, DatFields& fields);
    // The text of a line, as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise.
    static QString text(QByteArrayView bytes);

private:
    bool fill();
    void fail(const QString& reason);

    QString m_path;
    Progress m_progress;
    gzFile_s* m_file = nullptr;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    bool m_atEnd = false;
    bool m_skipLf = false;
    qint64 m_size = 0;
    int m_percent = -1;
    int m_version = 0;
    QString m_error;
};
