#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace tessaly::fuzz {

// Takes the input apart front to back; past the end everything reads as zero or empty.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool atEnd() const { return m_pos >= m_size; }
    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // Up to the next 0xff byte (or the end) as UTF-8, at most max bytes.
    QString text(std::size_t max = 64)
    {
        std::string s;
        while (m_pos < m_size && m_data[m_pos] != 0xff && s.size() < max)
            s.push_back(char(m_data[m_pos++]));
        if (m_pos < m_size && m_data[m_pos] == 0xff)
            ++m_pos;
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

inline QString& inputDir()
{
    static QString dir;
    return dir;
}

// One file per fuzzing process, rewritten for every input; removed when the process ends well.
inline QString writeInput(const char* name, const std::uint8_t* data, std::size_t size)
{
    static const QString dir = [] {
        inputDir() = QDir::tempPath() + QStringLiteral("/tessaly-fuzz-%1").arg(::getpid());
        QDir().mkpath(inputDir());
        std::atexit([] { QDir(inputDir()).removeRecursively(); });
        return inputDir();
    }();
    const QString path = dir + QLatin1Char('/') + QString::fromLatin1(name);
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)
        || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

} // namespace tessaly::fuzz
