#include "base/atomicfile.h"
#include "platform/qtservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <vector>

namespace tessaly {

namespace {

    // QSettings' INI format, read and written here because QSettings would replace the file with
    // a cut-short one when the disk fills. Lines this store does not change are written back as
    // they were, comments and lines it cannot make sense of included.

    const char kHexDigits[] = "0123456789ABCDEF";

    bool isHexDigit(char c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        return (c | 0x20) - 'a' + 10;
    }

    QByteArray escapedKey(const QString& key)
    {
        QByteArray out;
        for (const QChar qc : key) {
            const char16_t ch = qc.unicode();
            if (ch == u'/') {
                out += '\\';
            } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z')
                || (ch >= u'0' && ch <= u'9') || ch == u'_' || ch == u'-' || ch == u'.') {
                out += char(ch);
            } else if (ch <= 0xFF) {
                out += '%';
                out += kHexDigits[ch / 16];
                out += kHexDigits[ch % 16];
            } else {
                out += "%U";
                for (int shift = 12; shift >= 0; shift -= 4)
                    out += kHexDigits[(ch >> shift) & 0xF];
            }
        }
        return out;
    }

    QString unescapedKey(const QByteArray& raw)
    {
        QString out;
        qsizetype i = 0;
        while (i < raw.size()) {
            const char c = raw.at(i);
            if (c == '\\') {
                out += QLatin1Char('/');
                ++i;
                continue;
            }
            if (c == '%' && i + 1 < raw.size()) {
                const bool wide = raw.at(i + 1) == 'U';
                const qsizetype first = i + (wide ? 2 : 1);
                const qsizetype digits = wide ? 4 : 2;
                bool ok = first + digits <= raw.size();
                for (qsizetype j = first; ok && j < first + digits; ++j)
                    ok = isHexDigit(raw.at(j));
                if (ok) {
                    int code = 0;
                    for (qsizetype j = first; j < first + digits; ++j)
                        code = code * 16 + hexValue(raw.at(j));
                    out += QChar(char16_t(code));
                    i = first + digits;
                    continue;
                }
            }
            out += QLatin1Char(c);
            ++i;
        }
        return out;
    }

    QByteArray escapedValue(const QString& value)
    {
        QString text = value;
        // QSettings reads a leading @ as the start of a typed value.
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        QByteArray out;
        bool needsQuotes = false;
        bool escapeNextIfHex = false; // after \0 or \xNN a hex digit would be read as part of it
        qsizetype runStart = -1;
        auto flushRun = [&](qsizetype end) {
            if (runStart >= 0)
                out += QStringView(text).mid(runStart, end - runStart).toUtf8();
            runStart = -1;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t ch = text.at(i).unicode();
            if (ch == u';' || ch == u',' || ch == u'=')
                needsQuotes = true;
            if (escapeNextIfHex && ch < 0x80 && isHexDigit(char(ch))) {
                flushRun(i);
                out += "\\x" + QByteArray::number(ch, 16);
                continue;
            }
            escapeNextIfHex = false;
            const char* escape = nullptr;
            switch (ch) {
            case u'\0':
                escape = "\\0";
                escapeNextIfHex = true;
                break;
            case u'\a':
                escape = "\\a";
                break;
            case u'\b':
                escape = "\\b";
                break;
            case u'\f':
                escape = "\\f";
                break;
            case u'\n':
                escape = "\\n";
                break;
            case u'\r':
                escape = "\\r";
                break;
            case u'\t':
                escape = "\\t";
                break;
            case u'\v':
                escape = "\\v";
                break;
            case u'"':
                escape = "\\\"";
                break;
            case u'\\':
                escape = "\\\\";
                break;
            default:
                break;
            }
            if (escape) {
                flushRun(i);
                out += escape;
            } else if (ch <= 0x1F) {
                flushRun(i);
                out += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfHex = true;
            } else if (runStart < 0) {
                runStart = i;
            }
        }
        flushRun(text.size());
        if (needsQuotes || out.startsWith(' ') || out.endsWith(' '))
            out = '"' + out + '"';
        return out;
    }

    // What QSettings makes of a value: escapes, quotes, and bare commas making a list (given back
    // joined by ", ", as a hand-edited line meant it).
    QString unescapedValue(const QByteArray& raw)
    {
        QStringList items;
        bool isList = false;
        QString current;
        bool quoted = false;
        bool inQuotes = false;
        qsizetype chopLimit = 0;
        qsizetype i = 0;
        const qsizetype n = raw.size();
        auto skipBlanks = [&] {
            while (i < n && (raw.at(i) == ' ' || raw.at(i) == '\t'))
                ++i;
            chopLimit = current.size();
        };
        auto chopBlanks = [&] {
            if (quoted)
                return;
            while (current.size() > chopLimit
                && (current.back() == QLatin1Char(' ') || current.back() == QLatin1Char('\t')))
                current.chop(1);
        };
        skipBlanks();
        while (i < n) {
            const char c = raw.at(i);
            if (c == '\\') {
                if (++i >= n)
                    break;
                const char e = raw.at(i++);
                switch (e) {
                case 'a':
                    current += QLatin1Char('\a');
                    break;
                case 'b':
                    current += QLatin1Char('\b');
                    break;
                case 'f':
                    current += QLatin1Char('\f');
                    break;
                case 'n':
                    current += QLatin1Char('\n');
                    break;
                case 'r':
                    current += QLatin1Char('\r');
                    break;
                case 't':
                    current += QLatin1Char('\t');
                    break;
                case 'v':
                    current += QLatin1Char('\v');
                    break;
                case '"':
                case '?':
                case '\'':
                case '\\':
                    current += QLatin1Char(e);
                    break;
                case 'x': {
                    if (i < n && isHexDigit(raw.at(i))) {
                        int code = 0;
                        while (i < n && isHexDigit(raw.at(i)))
                            code = (code * 16 + hexValue(raw.at(i++))) & 0xFFFF;
                        current += QChar(char16_t(code));
                    }
                    break;
                }
                case '\n':
                case '\r':
                    // A line continued on the next one.
                    if (i < n && (raw.at(i) == '\n' || raw.at(i) == '\r') && raw.at(i) != e)
                        ++i;
                    break;
                default:
                    if (e >= '0' && e <= '7') {
                        int code = e - '0';
                        while (i < n && raw.at(i) >= '0' && raw.at(i) <= '7')
                            code = (code * 8 + (raw.at(i++) - '0')) & 0xFFFF;
                        current += QChar(char16_t(code));
                    }
                    break; // any other escaped character is dropped, as QSettings does
                }
                chopLimit = current.size();
            } else if (c == '"') {
                ++i;
                quoted = true;
                inQuotes = !inQuotes;
                if (!inQuotes)
                    skipBlanks();
            } else if (c == ',' && !inQuotes) {
                chopBlanks();
                isList = true;
                items << current;
                current.clear();
                quoted = false;
                ++i;
                skipBlanks();
            } else {
                qsizetype j = i + 1;
                while (j < n && raw.at(j) != '\\' && raw.at(j) != '"' && raw.at(j) != ',')
                    ++j;
                current += QString::fromUtf8(raw.mid(i, j - i));
                i = j;
            }
        }
        chopBlanks();
        // QSettings marks a leading @ by doubling it, and wraps a text with a NUL in @String().
        auto plain = [](QString s) {
            if (s.startsWith(QLatin1String("@@")))
                s.remove(0, 1);
            else if (s.startsWith(QLatin1String("@String(")) && s.endsWith(QLatin1Char(')')))
                s = s.mid(8, s.size() - 9);
            return s;
        };
        if (!isList)
            return plain(current);
        items << current;
        for (QString& item : items)
            item = plain(item);
        return items.join(QStringLiteral(", "));
    }

    struct IniLine {
        QByteArray raw; // without its line end
        QString section; // of a header, or the one the line is in
        QString key; // of a key line, empty for every other line
        bool header = false;

        QString value() const { return unescapedValue(raw.mid(raw.indexOf('=') + 1)); }
    };

    // Trailing backslashes in odd number carry the value over to the next line.
    bool continues(const QByteArray& line)
    {
        qsizetype n = 0;
        for (qsizetype i = line.size() - 1; i >= 0 && line.at(i) == '\\'; --i)
            ++n;
        return n % 2 == 1;
    }

    class IniDocument {
    public:
        static IniDocument parse(QByteArray bytes)
        {
            if (bytes.startsWith("\xEF\xBB\xBF"))
                bytes.remove(0, 3);
            IniDocument doc;
            QString section;
            const QList<QByteArray> physical = bytes.split('\n');
            for (qsizetype i = 0; i < physical.size(); ++i) {
                QByteArray raw = physical.at(i);
                if (raw.endsWith('\r'))
                    raw.chop(1);
                while (continues(raw) && i + 1 < physical.size()) {
                    QByteArray next = physical.at(++i);
                    if (next.endsWith('\r'))
                        next.chop(1);
                    raw += '\n' + next;
                }
                if (i == physical.size() - 1 && raw.isEmpty())
                    break; // the end of the last line
                IniLine line { raw, section, QString(), false };
                const QByteArray t = raw.trimmed();
                if (t.startsWith('[') && t.indexOf(']') > 0) {
                    section = unescapedKey(t.mid(1, t.indexOf(']') - 1));
                    if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                        section.clear();
                    line.section = section;
                    line.header = true;
                } else if (!t.startsWith(';') && !t.startsWith('[') && t.indexOf('=') > 0) {
                    line.key = unescapedKey(t.left(t.indexOf('=')).trimmed());
                }
                doc.m_lines.push_back(std::move(line));
            }
            return doc;
        }

        QByteArray serialized() const
        {
            QByteArray out;
            for (const IniLine& line : m_lines)
                out += line.raw + '\n';
            return out;
        }

        // The exact spelling wins over another letter case; of two lines the later one, as
        // QSettings reads them.
        const IniLine* find(const QString& section, const QString& key) const
        {
            const IniLine* found = nullptr;
            for (const IniLine& line : m_lines) {
                if (line.key.isEmpty() || line.section != section)
                    continue;
                if (line.key == key)
                    found = &line;
                else if (line.key.compare(key, Qt::CaseInsensitive) == 0
                    && (!found || found->key != key))
                    found = &line;
            }
            return found;
        }

        // One line for the key afterwards, whatever spellings it was stored under before.
        void set(const QString& section, const QString& key, const QString& value)
        {
            const QByteArray raw = escapedKey(key) + '=' + escapedValue(value);
            qsizetype kept = -1;
            for (qsizetype i = 0; i < qsizetype(m_lines.size());) {
                IniLine& line = m_lines[size_t(i)];
                if (!line.key.isEmpty() && line.section == section
                    && line.key.compare(key, Qt::CaseInsensitive) == 0) {
                    if (kept < 0) {
                        kept = i;
                        line.raw = raw;
                        line.key = key;
                    } else {
                        m_lines.erase(m_lines.begin() + i);
                        continue;
                    }
                }
                ++i;
            }
            if (kept >= 0)
                return;
            const IniLine line { raw, section, key, false };
            m_lines.insert(m_lines.begin() + endOfSection(section), line);
        }

    private:
        // Where a new key of the section goes: after the last line with text of its first block,
        // which is made when there is none.
        qsizetype endOfSection(const QString& section)
        {
            qsizetype start = -1;
            if (section.isEmpty()) {
                start = 0;
            } else {
                for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
                    if (m_lines[size_t(i)].header && m_lines[size_t(i)].section == section) {
                        start = i + 1;
                        break;
                    }
                }
            }
            if (start < 0) {
                if (!m_lines.empty() && !m_lines.back().raw.trimmed().isEmpty())
                    m_lines.push_back(IniLine { QByteArray(), QString(), QString(), false });
                const QByteArray name
                    = section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0
                    ? QByteArray("%General")
                    : escapedKey(section);
                m_lines.push_back(IniLine { '[' + name + ']', section, QString(), true });
                return qsizetype(m_lines.size());
            }
            qsizetype end = start;
            for (qsizetype i = start; i < qsizetype(m_lines.size()) && !m_lines[size_t(i)].header;
                 ++i) {
                if (!m_lines[size_t(i)].raw.trimmed().isEmpty())
                    end = i + 1;
            }
            return end;
        }

        std::vector<IniLine> m_lines;
    };

    struct Change {
        QString section, key, value;
    };

    // The file's contents, or why they cannot be read; a file not there yet reads as empty.
    QString readWhole(const QString& path, QByteArray& bytes)
    {
        QFile file(path);
        if (!file.exists())
            return {};
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return file.errorString();
        return {};
    }

} // namespace

struct IniSettingsStore::File {
    QString path;
    QString app;
    IniDocument doc; // as read, with this run's changes
    std::vector<Change> changes; // not yet in the file

    explicit File(QString filePath, QString appName)
        : path(std::move(filePath))
        , app(std::move(appName))
    {
        QByteArray bytes;
        // An unreadable file reads as empty here; writing it is refused later.
        readWhole(path, bytes);
        doc = IniDocument::parse(bytes);
    }

    // Written over what the file holds now, so that another copy's changes since are kept.
    QString save()
    {
        if (changes.empty())
            return {};
        QByteArray bytes;
        if (const QString refused = readWhole(path, bytes); !refused.isEmpty())
            return refused;
        IniDocument now = IniDocument::parse(bytes);
        for (const Change& c : changes)
            now.set(c.section, c.key, c.value);
        QString refused = makeFolders(QFileInfo(path).absolutePath());
        if (refused.isEmpty())
            refused = writeFileWhole(path, now.serialized());
        if (!refused.isEmpty())
            return refused;
        doc = std::move(now);
        changes.clear();
        return {};
    }
};

IniSettingsStore::IniSettingsStore() = default;

IniSettingsStore::IniSettingsStore(const QString& fileName)
    : m_fileName(fileName)
{
}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::standardFileName(const QString& app)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, app, app).fileName();
}

IniSettingsStore::File& IniSettingsStore::fileFor(const QString& app) const
{
    if (!m_file || (m_fileName.isEmpty() && app != m_file->app)) {
        if (m_file)
            m_file->save();
        const QString path = m_fileName.isEmpty() ? standardFileName(app) : m_fileName;
        m_file = std::make_unique<File>(path, app);
    }
    return *m_file;
}

QString IniSettingsStore::read(const QString& app, const QString& section, const QString& key,
    const QString& defaultValue) const
{
    const IniLine* line = fileFor(app).doc.find(section, key);
    return line ? line->value() : defaultValue;
}

void IniSettingsStore::write(
    const QString& app, const QString& section, const QString& key, const QString& value)
{
    File& file = fileFor(app);
    file.doc.set(section, key, value);
    file.changes.push_back(Change { section, key, value });
}

bool IniSettingsStore::sync()
{
    m_syncError.clear();
    if (!m_file)
        return true;
    const QString refused = m_file->save();
    if (!refused.isEmpty())
        m_syncError = QDir::toNativeSeparators(m_file->path) + QStringLiteral(": ") + refused;
    return refused.isEmpty();
}

QString IniSettingsStore::fileName() const
{
    if (!m_fileName.isEmpty())
        return m_fileName;
    return m_file ? m_file->path : QString();
}

} // namespace tessaly
