#include "base/atomicfile.h"
#include "platform/qtservices.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tessaly;

namespace {

const QString kApp = u"orvane"_s;
const QString kSection = u"Settings"_s;

QString fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestIniSettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingGivesDefault()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.filePath(u"none.ini"_s));
        QCOMPARE(store.read(kApp, kSection, u"FontName"_s, u"dflt"_s), u"dflt"_s);
        store.write(kApp, u"Other"_s, u"FontName"_s, u"x"_s);
        QCOMPARE(store.read(kApp, kSection, u"FontName"_s, u"dflt"_s), u"dflt"_s);
        QCOMPARE(store.read(kApp, u"Other"_s, u"FontName"_s, u"dflt"_s), u"x"_s);
        // A stored empty text is a value, not a missing key.
        store.write(kApp, kSection, u"BookMarkText0"_s, QString());
        QCOMPARE(store.read(kApp, kSection, u"bookmarktext0"_s, u"dflt"_s), QString());
    }

    void keysIgnoreLetterCase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"orvane.ini"_s);
        IniSettingsStore store(path);
        store.write(kApp, kSection, u"Forecolor"_s, u"1"_s);
        QCOMPARE(store.read(kApp, kSection, u"ForeColor"_s, QString()), u"1"_s);
        store.write(kApp, kSection, u"ForeColor"_s, u"2"_s);
        QCOMPARE(store.read(kApp, kSection, u"Forecolor"_s, QString()), u"2"_s);
        QCOMPARE(store.read(kApp, kSection, u"FORECOLOR"_s, QString()), u"2"_s);
        QVERIFY(store.sync());
        const QString text = fileText(path);
        QVERIFY(text.contains(u"ForeColor=2"_s));
        QVERIFY(!text.contains(u"Forecolor"_s));
    }

    // A file edited by hand may hold two spellings; reads prefer the exact one, and the next
    // write leaves one value.
    void handEditedTwins()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"orvane.ini"_s);
        writeFile(path, "[Settings]\nforecolor=1\nForecolor=2\nCommunityName=a, b\n");
        IniSettingsStore store(path);
        QCOMPARE(store.read(kApp, kSection, u"Forecolor"_s, QString()), u"2"_s);
        QCOMPARE(store.read(kApp, kSection, u"communityname"_s, QString()), u"a, b"_s);
        store.write(kApp, kSection, u"ForeColor"_s, u"3"_s);
        QVERIFY(store.sync());
        QCOMPARE(IniSettingsStore(path).read(kApp, kSection, u"forecolor"_s, QString()), u"3"_s);
        QCOMPARE(fileText(path).count(u"olor="_s, Qt::CaseInsensitive), 1);
    }

    void textSurvivesTheFile_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("final blank")
            << u"The Local Spiritual Assembly of the Bah\u00e1'\u00eds of "_s;
        QTest::newRow("leading blanks") << u"  x"_s;
        QTest::newRow("commas") << u"Faith, hope, charity"_s;
        QTest::newRow("quotes and semicolon") << u"say \"yes\"; or 'no'"_s;
        QTest::newRow("at sign") << u"@Variant(x)"_s;
        QTest::newRow("equals and brackets") << u"[a]=b"_s;
        QTest::newRow("backslash") << u"c:\\books\\"_s;
        QTest::newRow("hash") << u"#7"_s;
        QTest::newRow("digits") << u"-1"_s;
        QTest::newRow("control characters") << u"a\tb\nc\u0001d\u0000"
                                               "1"_s;
        QTest::newRow("beyond the basic plane") << u"\U0001D11E clef"_s;
        QTest::newRow("double at") << u"@@x"_s;
        QTest::newRow("empty") << QString();
    }
    void textSurvivesTheFile()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"orvane.ini"_s);
        {
            IniSettingsStore store(path);
            store.write(kApp, kSection, u"Key"_s, value);
            QVERIFY(store.sync());
        }
        QCOMPARE(IniSettingsStore(path).read(kApp, kSection, u"key"_s, QString()), value);
        // The file stays QSettings' format, both ways.
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(u"Settings/Key"_s).toString(), value);
        const QString byQt = dir.filePath(u"qt.ini"_s);
        {
            QSettings qt(byQt, QSettings::IniFormat);
            qt.setValue(u"Settings/Key"_s, value);
        }
        QCOMPARE(IniSettingsStore(byQt).read(kApp, kSection, u"key"_s, u"missing"_s), value);
    }

    // A damaged or hand-edited file is no reason to report a failure: the keys are written,
    // and what the store cannot read is kept as it was.
    void junkIsKeptAndTheWriteSucceeds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"orvane.ini"_s);
        const QByteArray junk("\x01\xff\xfe garbage without a key\n[unclosed\n; a comment\n");
        writeFile(path,
            junk + QByteArrayLiteral("[Settings]\nFontName=Arial\n\x00\x9c=\x80\n[Other]\nx=1\n"));
        IniSettingsStore store(path);
        QCOMPARE(store.read(kApp, kSection, u"fontname"_s, QString()), u"Arial"_s);
        store.write(kApp, kSection, u"FontName"_s, u"Liberation Serif"_s);
        store.write(kApp, kSection, u"FontSize"_s, u"14"_s);
        QVERIFY(store.sync());
        QCOMPARE(store.lastSyncError(), QString());
        const QByteArray now = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(now.startsWith(junk));
        QVERIFY(now.contains(QByteArrayLiteral("\x00\x9c=\x80\n")));
        IniSettingsStore again(path);
        QCOMPARE(again.read(kApp, kSection, u"FONTNAME"_s, QString()), u"Liberation Serif"_s);
        QCOMPARE(again.read(kApp, kSection, u"fontsize"_s, QString()), u"14"_s);
        QCOMPARE(again.read(kApp, u"Other"_s, u"x"_s, QString()), u"1"_s);
    }

    // A failed write leaves the file as it was and says why; the values wait for the next try.
    void failedWriteKeepsTheFileAndTheValues()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"orvane.ini"_s);
        const QByteArray before("[Settings]\nFontName=Arial\n");
        writeFile(path, before);
        IniSettingsStore store(path);
        store.write(kApp, kSection, u"FontName"_s, u"Courier"_s);
        {
            FileCalls full;
            full.write = [](int, const void*, size_t) -> ssize_t {
                errno = ENOSPC;
                return -1;
            };
            ScopedFileCalls scoped(full);
            QVERIFY(!store.sync());
        }
        QCOMPARE(
            store.lastSyncError(), QDir::toNativeSeparators(path) + u": No space left on device"_s);
        QCOMPARE(fileText(path).toUtf8(), before);
        QCOMPARE(store.read(kApp, kSection, u"FontName"_s, QString()), u"Courier"_s);
        QVERIFY(store.sync());
        QCOMPARE(store.lastSyncError(), QString());
        QCOMPARE(
            IniSettingsStore(path).read(kApp, kSection, u"FontName"_s, QString()), u"Courier"_s);
    }

    // Another copy of the program may have written the file since it was read.
    void keysWrittenMeanwhileByAnotherAreKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"orvane.ini"_s);
        IniSettingsStore first(path);
        QCOMPARE(first.read(kApp, kSection, u"FontName"_s, u"none"_s), u"none"_s);
        {
            IniSettingsStore second(path);
            second.write(kApp, kSection, u"BookMarkText0"_s, u"from the other"_s);
            QVERIFY(second.sync());
        }
        first.write(kApp, kSection, u"FontName"_s, u"Arial"_s);
        QVERIFY(first.sync());
        IniSettingsStore after(path);
        QCOMPARE(after.read(kApp, kSection, u"BookMarkText0"_s, QString()), u"from the other"_s);
        QCOMPARE(after.read(kApp, kSection, u"FontName"_s, QString()), u"Arial"_s);
    }

    void standardLocationIsPerUser()
    {
        // The tests run with their own XDG_CONFIG_HOME.
        const QString expected
            = QDir(qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + u"/.config"_s))
                  .filePath(u"orvane/orvane.ini"_s);
        QCOMPARE(IniSettingsStore::standardFileName(kApp), expected);
        QFile::remove(expected);
        {
            IniSettingsStore store;
            store.write(kApp, kSection, u"FontName"_s, u"Arial"_s);
            QVERIFY(store.sync());
            QCOMPARE(store.fileName(), expected);
        }
        QVERIFY(fileText(expected).contains(u"FontName=Arial"_s));
        QCOMPARE(IniSettingsStore().read(kApp, kSection, u"fontname"_s, QString()), u"Arial"_s);
        QFile::remove(expected);
    }

    void unwritableFileFailsSync()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(u"plain"_s), "x");
        IniSettingsStore store(dir.filePath(u"plain/orvane.ini"_s));
        store.write(kApp, kSection, u"FontName"_s, u"Arial"_s);
        QVERIFY(!store.sync());
        QCOMPARE(store.lastSyncError(),
            QDir::toNativeSeparators(dir.filePath(u"plain/orvane.ini"_s)) + u": Not a directory"_s);
    }
};

QTEST_MAIN(TestIniSettingsStore)
#include "test_inisettingsstore.moc"
