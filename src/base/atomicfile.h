#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/types.h>

namespace tessaly {

// The system calls a whole-file write makes. Tests put failing ones in place to reach the
// failures no real file system gives on demand (at close, fsync or rename).
struct FileCalls {
    std::function<int(char* nameTemplate)> makeTemp; // mkstemp
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
};

// The calls in use: the system's own unless a ScopedFileCalls replaced some.
const FileCalls& fileCalls();

// Replaces the calls given for its lifetime; a call left empty stays as it was.
class ScopedFileCalls {
public:
    explicit ScopedFileCalls(const FileCalls& calls);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls&) = delete;
    ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

private:
    FileCalls m_previous;
};

// Puts bytes at path whole or not at all: they go into a temporary file beside it, which
// replaces the old file only once every byte is written and flushed to the disk. On failure the
// old file is left byte for byte as it was and no temporary file stays behind. An existing
// file keeps its permissions; a symbolic link keeps pointing at the file it names, which is the
// one replaced. Empty on success, else the system's reason ("No space left on device").
QString writeFileWhole(const QString& path, const QByteArray& bytes);

// Creates the folder and the missing folders above it. Empty on success, else the reason.
QString makeFolders(const QString& folder);

} // namespace tessaly
