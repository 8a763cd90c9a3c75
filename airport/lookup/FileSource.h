#pragma once

#include "airport/lookup/ByteSource.h"

// A file read with plain POSIX calls, open for as long as the object lives.
class FileSource : public ByteSource {
public:
    enum class State {
        Open,
        // The path names nothing, or something other than a regular file (a folder, a pipe, a device).
        Missing,
        // A regular file that cannot be opened.
        Unreadable,
    };

    explicit FileSource(const char* path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    State state() const { return m_state; }
    std::ptrdiff_t read(char* into, std::size_t size) override;

private:
    int m_fd = -1;
    State m_state = State::Missing;
};
