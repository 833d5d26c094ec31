#include "platform/qtservices.h"

#include <QDir>
#include <QFile>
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
        QCOMPARE(IniSettingsStore(path).read(kApp, kSection, u"forecolor"_s, QString()),
            u"3"_s);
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
    }

    void standardLocationIsPerUser()
    {
        // The tests run with their own XDG_CONFIG_HOME.
        const QString expected = QDir(qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath()
                                          + u"/.config"_s))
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
    }
};

QTEST_MAIN(TestIniSettingsStore)
#include "test_inisettingsstore.moc"
