#include "platform/qtservices.h"
#include "settings/settingsio.h"
#include "support/settingskeys.h"
#include "support/testservices.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace tessaly;
using tessaly::test::everySettingsKey;
using tessaly::test::MemorySettingsStore;

namespace {

// The same checks run on the memory store and on a real INI file.
struct StoreUnderTest {
    QTemporaryDir dir;
    std::unique_ptr<MemorySettingsStore> memory;
    std::unique_ptr<IniSettingsStore> ini;

    explicit StoreUnderTest(bool useIni)
    {
        if (useIni)
            ini = std::make_unique<IniSettingsStore>(iniPath());
        else
            memory = std::make_unique<MemorySettingsStore>();
    }
    QString iniPath() const { return dir.filePath(u"orvane.ini"_s); }
    SettingsStore& store() { return ini ? static_cast<SettingsStore&>(*ini) : *memory; }
    // A fresh look at what was made durable, as the next run would see it.
    SettingsStore& reopened()
    {
        if (ini)
            ini = std::make_unique<IniSettingsStore>(iniPath());
        return store();
    }
    void put(const QString& key, const QString& value)
    {
        store().write(kSettingsApp, kSettingsSection, key, value);
        store().sync();
    }
};

void addStoreColumns()
{
    QTest::addColumn<bool>("useIni");
}

} // namespace

class TestSettingsIo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyStoreGivesDefaults_data()
    {
        addStoreColumns();
        QTest::newRow("memory") << false;
        QTest::newRow("ini") << true;
    }
    void emptyStoreGivesDefaults()
    {
        QFETCH(bool, useIni);
        StoreUnderTest s(useIni);
        const LoadedSettings loaded = loadSettings(s.store());
        const DisplaySettings& d = loaded.display;
        QCOMPARE(d.fontName, u"Times New Roman"_s);
        QCOMPARE(d.fontSize, 12);
        QVERIFY(!d.fontBold);
        QVERIFY(!d.fontItalic);
        QCOMPARE(d.paragraphsPerPage, 4);
        QCOMPARE(d.foreColor, 16777215);
        QCOMPARE(d.backColor, 16711680);
        QCOMPARE(colorFromStored(d.foreColor), QColor(Qt::white));
        QCOMPARE(colorFromStored(d.backColor), QColor(Qt::blue));
        QCOMPARE(d.noteHeight, 500);
        QVERIFY(d.viewNote);
        QCOMPARE(
            loaded.communityName, u"The Local Spiritual Assembly of the Bah\u00e1'\u00eds of "_s);
        for (int i = 0; i < kBookmarkSlots; ++i) {
            const auto slot = static_cast<size_t>(i);
            QVERIFY(loaded.bookmarks.text[slot].isEmpty());
            QVERIFY(loaded.bookmarks.section[slot].isEmpty());
            QVERIFY(loaded.bookmarks.page[slot].isEmpty());
            QVERIFY(loaded.bookmarks.id[slot].isEmpty());
        }
    }

    void roundTrip_data()
    {
        addStoreColumns();
        QTest::newRow("memory") << false;
        QTest::newRow("ini") << true;
    }
    void roundTrip()
    {
        QFETCH(bool, useIni);
        StoreUnderTest s(useIni);
        DisplaySettings d;
        d.fontName = u"Liberation Sans"_s;
        d.fontSize = 18;
        d.fontBold = true;
        d.fontItalic = true;
        d.paragraphsPerPage = 10;
        d.foreColor = colorToStored(QColor(10, 20, 30));
        d.backColor = 0;
        d.noteHeight = 1234;
        d.viewNote = false;
        d.lastPlace = { 9'000'000'000LL, QRect(-28800, 150, 19200, 12000), true };
        d.highlightNames[0] = u"Promise"_s;
        d.highlightNames[5] = u"Prayer \u00e0 deux"_s;
        d.highlightColour = 5;
        d.printHighlights = false;
        BookmarkTable b;
        b.text[0] = u"Faith, hope; and \"charity\" "_s;
        b.section[0] = u"Wisdom"_s;
        b.page[0] = u"12"_s;
        b.id[0] = u"57"_s;
        b.text[8] = u"Last"_s;
        b.id[8] = u"-1"_s;
        const QString community = u"Gemeinde Z\u00fcrich "_s;

        QVERIFY(saveSettings(s.store(), d, community, b));
        const LoadedSettings loaded = loadSettings(s.reopened());
        QCOMPARE(loaded.display, d);
        QCOMPARE(loaded.communityName, community);
        for (size_t i = 0; i < kBookmarkSlots; ++i) {
            QCOMPARE(loaded.bookmarks.text[i], b.text[i]);
            QCOMPARE(loaded.bookmarks.section[i], b.section[i]);
            QCOMPARE(loaded.bookmarks.page[i], b.page[i]);
            QCOMPARE(loaded.bookmarks.id[i], b.id[i]);
        }
    }

    // What a run writes is found by the differently spelled reads of the next run, and a
    // value stored under the read spelling is replaced, not shadowed.
    void casePairsReachOneValue_data()
    {
        addStoreColumns();
        QTest::newRow("memory") << false;
        QTest::newRow("ini") << true;
    }
    void casePairsReachOneValue()
    {
        QFETCH(bool, useIni);
        StoreUnderTest s(useIni);
        s.put(u"Forecolor"_s, u"255"_s);
        s.put(u"CommunityName"_s, u"Old name"_s);
        QCOMPARE(loadSettings(s.store()).display.foreColor, 255);
        QCOMPARE(loadSettings(s.store()).communityName, u"Old name"_s);

        DisplaySettings d;
        d.foreColor = 65280;
        QVERIFY(saveSettings(s.store(), d, u"New name"_s, BookmarkTable()));
        const LoadedSettings loaded = loadSettings(s.reopened());
        QCOMPARE(loaded.display.foreColor, 65280);
        QCOMPARE(loaded.communityName, u"New name"_s);

        if (useIni) {
            QFile file(s.iniPath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            const QRegularExpression fore(u"^forecolor="_s,
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
            const QRegularExpression community(u"^communityname="_s,
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
            QCOMPARE(text.count(fore), 1);
            QCOMPARE(text.count(community), 1);
            QVERIFY(text.contains(u"\nForeColor=65280"_s));
            QVERIFY(text.contains(u"\nCommunityname=New name"_s));
        }
    }

    void writesEveryKeyInOrderAndForm()
    {
        MemorySettingsStore store;
        DisplaySettings d;
        d.fontBold = true;
        d.viewNote = false;
        d.foreColor = 255;
        BookmarkTable b;
        b.text[3] = u"Kept"_s;
        b.id[3] = u"57"_s;
        b.id[4] = u"-1"_s;
        QVERIFY(saveSettings(store, d, kDefaultCommunityName, b));

        QCOMPARE(store.writtenKeys, everySettingsKey());
        QCOMPARE(store.syncs, 1);
        QCOMPARE(store.value(u"ForeColor"_s), u"255"_s);
        QCOMPARE(store.value(u"BackColor"_s), u"16711680"_s);
        QCOMPARE(store.value(u"FontSize"_s), u"12"_s);
        QCOMPARE(store.value(u"FontBold"_s), u"-1"_s);
        QCOMPARE(store.value(u"FontItalic"_s), u"0"_s);
        QCOMPARE(store.value(u"ParagraphsPerPage"_s), u"4"_s);
        QCOMPARE(store.value(u"NoteHeight"_s), u"500"_s);
        QCOMPARE(store.value(u"ViewNote"_s), u"False"_s);
        QCOMPARE(store.value(u"MatchExactly"_s), u"0"_s);
        QCOMPARE(store.value(u"OpenWhereLeftOff"_s), u"-1"_s);
        QCOMPARE(store.value(u"Communityname"_s), kDefaultCommunityName);
        QCOMPARE(store.value(u"BookMarkText3"_s), u"Kept"_s);
        QCOMPARE(store.value(u"BookMarkID3"_s), u"57"_s);
        QCOMPARE(store.value(u"BookMarkID4"_s), u"-1"_s);
        // Emptied slots are written too, so a removed bookmark leaves the store.
        QVERIFY(store.contains(u"BookMarkText9"_s));
        QCOMPARE(store.value(u"BookMarkText9"_s), QString());
        // Before a first ending there is no place to keep; the keys are there, blank.
        QCOMPARE(store.value(u"LastSectionID"_s), QString());
        QCOMPARE(store.value(u"WindowWidth"_s), QString());
        QCOMPARE(store.value(u"WindowMaximized"_s), u"0"_s);

        d.viewNote = true;
        QVERIFY(saveSettings(store, d, kDefaultCommunityName, b));
        QCOMPARE(store.value(u"ViewNote"_s), u"True"_s);
    }

    void readsInOrder()
    {
        MemorySettingsStore store;
        loadSettings(store);
        QStringList expected { u"FontName"_s, u"FontSize"_s, u"FontBold"_s, u"FontItalic"_s,
            u"ParagraphsPerPage"_s, u"Forecolor"_s, u"BackColor"_s, u"NoteHeight"_s, u"ViewNote"_s,
            u"MatchExactly"_s, u"OpenWhereLeftOff"_s, u"ReadAloudVoice"_s, u"ReadAloudRate"_s,
            u"ReferenceFormat"_s, u"ReadingWidth"_s, u"CommunityName"_s };
        for (int i = 0; i < 10; ++i) {
            const QString n = QString::number(i);
            expected << u"BookMarkText"_s + n << u"BookMarkSection"_s + n << u"BookMarkPage"_s + n
                     << u"BookMarkID"_s + n;
        }
        for (int i = 0; i < 20; ++i)
            expected << u"FindHistory"_s + QString::number(i)
                     << u"QueryHistory"_s + QString::number(i);
        expected << u"LastSectionID"_s << u"WindowLeft"_s << u"WindowTop"_s << u"WindowWidth"_s
                 << u"WindowHeight"_s << u"WindowMaximized"_s;
        for (int i = 1; i <= 6; ++i)
            expected << u"HighlightName"_s + QString::number(i);
        expected << u"HighlightColour"_s << u"PrintHighlights"_s;
        // The pronunciation list, up to its first blank.
        expected << u"PronunciationWritten0"_s;
        QCOMPARE(store.readKeys, expected);
    }

    void storedValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("expected");

        QTest::newRow("size plain") << u"FontSize"_s << u"14"_s << u"size"_s << 14LL;
        QTest::newRow("size blanks") << u"FontSize"_s << u"  14 "_s << u"size"_s << 14LL;
        QTest::newRow("size plus") << u"FontSize"_s << u"+14"_s << u"size"_s << 14LL;
        QTest::newRow("size word") << u"FontSize"_s << u"big"_s << u"size"_s << 12LL;
        QTest::newRow("size empty") << u"FontSize"_s << u""_s << u"size"_s << 12LL;
        QTest::newRow("size fraction") << u"FontSize"_s << u"14.5"_s << u"size"_s << 12LL;
        QTest::newRow("size zero") << u"FontSize"_s << u"0"_s << u"size"_s << 12LL;
        QTest::newRow("size negative") << u"FontSize"_s << u"-14"_s << u"size"_s << 12LL;
        QTest::newRow("size the font dialog offers")
            << u"FontSize"_s << u"512"_s << u"size"_s << 512LL;
        QTest::newRow("size beyond 16 bits") << u"FontSize"_s << u"70000"_s << u"size"_s << 12LL;
        QTest::newRow("size huge")
            << u"FontSize"_s << u"99999999999999999999"_s << u"size"_s << 12LL;
        QTest::newRow("paragraphs 10") << u"ParagraphsPerPage"_s << u"10"_s << u"para"_s << 10LL;
        QTest::newRow("paragraphs 1") << u"ParagraphsPerPage"_s << u"1"_s << u"para"_s << 1LL;
        QTest::newRow("paragraphs 11") << u"ParagraphsPerPage"_s << u"11"_s << u"para"_s << 4LL;
        QTest::newRow("paragraphs 0") << u"ParagraphsPerPage"_s << u"0"_s << u"para"_s << 4LL;
        QTest::newRow("fore max") << u"ForeColor"_s << u"16777215"_s << u"fore"_s << 16777215LL;
        QTest::newRow("fore too big") << u"ForeColor"_s << u"16777216"_s << u"fore"_s << 16777215LL;
        QTest::newRow("fore negative")
            << u"ForeColor"_s << u"-2147483640"_s << u"fore"_s << 16777215LL;
        QTest::newRow("fore black") << u"forecolor"_s << u" 0"_s << u"fore"_s << 0LL;
        QTest::newRow("back hex") << u"BackColor"_s << u"&HFF0000"_s << u"back"_s << 16711680LL;
        QTest::newRow("back red") << u"BackColor"_s << u"255"_s << u"back"_s << 255LL;
        QTest::newRow("note height") << u"NoteHeight"_s << u"900"_s << u"note"_s << 900LL;
        QTest::newRow("note negative") << u"NoteHeight"_s << u"-5"_s << u"note"_s << 500LL;
        QTest::newRow("note too tall") << u"NoteHeight"_s << u"40000"_s << u"note"_s << 500LL;
        QTest::newRow("bold -1") << u"FontBold"_s << u"-1"_s << u"bold"_s << 1LL;
        QTest::newRow("bold 1") << u"FontBold"_s << u"1"_s << u"bold"_s << 1LL;
        QTest::newRow("bold 0") << u"FontBold"_s << u" 0 "_s << u"bold"_s << 0LL;
        QTest::newRow("bold 2") << u"FontBold"_s << u"2"_s << u"bold"_s << 0LL;
        QTest::newRow("bold word") << u"FontBold"_s << u"True"_s << u"bold"_s << 0LL;
        QTest::newRow("italic -1") << u"FontItalic"_s << u"-1"_s << u"italic"_s << 1LL;
        QTest::newRow("view false") << u"ViewNote"_s << u"False"_s << u"view"_s << 0LL;
        QTest::newRow("view lower") << u"ViewNote"_s << u"false"_s << u"view"_s << 0LL;
        QTest::newRow("view upper") << u"ViewNote"_s << u"TRUE"_s << u"view"_s << 1LL;
        QTest::newRow("view flag") << u"ViewNote"_s << u"0"_s << u"view"_s << 0LL;
        QTest::newRow("view other word") << u"ViewNote"_s << u"no"_s << u"view"_s << 1LL;
        QTest::newRow("view empty") << u"ViewNote"_s << u""_s << u"view"_s << 1LL;
        QTest::newRow("exact default") << u"Other"_s << u"-1"_s << u"exact"_s << 0LL;
        QTest::newRow("exact on") << u"MatchExactly"_s << u"-1"_s << u"exact"_s << 1LL;
        QTest::newRow("exact word") << u"MatchExactly"_s << u"yes"_s << u"exact"_s << 0LL;
        QTest::newRow("left off default") << u"Other"_s << u"0"_s << u"leftoff"_s << 1LL;
        QTest::newRow("left off off") << u"OpenWhereLeftOff"_s << u"0"_s << u"leftoff"_s << 0LL;
        QTest::newRow("rate") << u"ReadAloudRate"_s << u"-4"_s << u"rate"_s << -4LL;
        QTest::newRow("rate too fast") << u"ReadAloudRate"_s << u"11"_s << u"rate"_s << 0LL;
        QTest::newRow("reference quoted") << u"ReferenceFormat"_s << u"1"_s << u"ref"_s << 1LL;
        QTest::newRow("reference unknown") << u"ReferenceFormat"_s << u"2"_s << u"ref"_s << 0LL;
        QTest::newRow("comfortable width") << u"ReadingWidth"_s << u"2"_s << u"width"_s << 2LL;
        QTest::newRow("width beyond") << u"ReadingWidth"_s << u"3"_s << u"width"_s << 0LL;
        QTest::newRow("width not a number") << u"ReadingWidth"_s << u"wide"_s << u"width"_s << 0LL;
        QTest::newRow("highlight colour") << u"HighlightColour"_s << u"5"_s << u"hcolour"_s << 5LL;
        QTest::newRow("highlight colour beyond")
            << u"HighlightColour"_s << u"6"_s << u"hcolour"_s << 0LL;
        QTest::newRow("print highlights off")
            << u"PrintHighlights"_s << u"0"_s << u"hprint"_s << 0LL;
        QTest::newRow("print highlights default") << u"Other"_s << u"0"_s << u"hprint"_s << 1LL;
    }
    void storedValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, field);
        QFETCH(qint64, expected);
        MemorySettingsStore store;
        store.write(kSettingsApp, kSettingsSection, key, stored);
        const DisplaySettings d = loadSettings(store).display;
        const qint64 actual = field == u"size"_s ? d.fontSize
            : field == u"para"_s                 ? d.paragraphsPerPage
            : field == u"fore"_s                 ? d.foreColor
            : field == u"back"_s                 ? d.backColor
            : field == u"note"_s                 ? d.noteHeight
            : field == u"bold"_s                 ? d.fontBold
            : field == u"italic"_s               ? d.fontItalic
            : field == u"exact"_s                ? d.matchExactly
            : field == u"leftoff"_s              ? d.openWhereLeftOff
            : field == u"rate"_s                 ? d.readAloudRate
            : field == u"ref"_s                  ? qint64(d.referenceFormat)
            : field == u"width"_s                ? qint64(d.readingWidth)
            : field == u"hcolour"_s              ? d.highlightColour
            : field == u"hprint"_s               ? d.printHighlights
                                                 : d.viewNote;
        QCOMPARE(actual, expected);
    }

    // A place half written or damaged is no place: the window opens as on a first run.
    void lastPlaceValues_data()
    {
        QTest::addColumn<QStringList>("stored"); // ID, left, top, width, height
        QTest::addColumn<std::optional<qint64>>("id");
        QTest::addColumn<std::optional<QRect>>("geometry");

        const QRect rect(-300, 15, 12000, 9000);
        QTest::newRow("never ended") << QStringList { u""_s, u""_s, u""_s, u""_s, u""_s }
                                     << std::optional<qint64>() << std::optional<QRect>();
        QTest::newRow("whole") << QStringList { u" -7 "_s, u"-300"_s, u"15"_s, u"12000"_s,
            u"9000"_s } << std::optional<qint64>(-7)
                               << std::optional<QRect>(rect);
        QTest::newRow("id not a number")
            << QStringList { u"12a"_s, u"-300"_s, u"15"_s, u"12000"_s, u"9000"_s }
            << std::optional<qint64>() << std::optional<QRect>(rect);
        QTest::newRow("one side missing")
            << QStringList { u"3"_s, u"-300"_s, u"15"_s, u""_s, u"9000"_s }
            << std::optional<qint64>(3) << std::optional<QRect>();
        QTest::newRow("no height") << QStringList { u"3"_s, u"0"_s, u"0"_s, u"12000"_s, u"0"_s }
                                   << std::optional<qint64>(3) << std::optional<QRect>();
        QTest::newRow("far away") << QStringList { u"3"_s, u"999999999999"_s, u"0"_s, u"12000"_s,
            u"9000"_s } << std::optional<qint64>(3)
                                  << std::optional<QRect>();
    }
    void lastPlaceValues()
    {
        QFETCH(QStringList, stored);
        QFETCH(std::optional<qint64>, id);
        QFETCH(std::optional<QRect>, geometry);
        MemorySettingsStore store;
        const QStringList keys { u"LastSectionID"_s, u"WindowLeft"_s, u"WindowTop"_s,
            u"WindowWidth"_s, u"WindowHeight"_s };
        for (qsizetype i = 0; i < keys.size(); ++i)
            store.write(kSettingsApp, kSettingsSection, keys.at(i), stored.at(i));
        const LastPlace last = loadSettings(store).display.lastPlace;
        QCOMPARE(last.sectionId, id);
        QCOMPARE(last.geometry, geometry);
        QVERIFY(!last.maximized);
    }

    void textValuesAsStored()
    {
        MemorySettingsStore store;
        store.write(kSettingsApp, kSettingsSection, u"FontName"_s, u"  "_s);
        store.write(kSettingsApp, kSettingsSection, u"CommunityName"_s, QString());
        store.write(kSettingsApp, kSettingsSection, u"BookMarkID7"_s, u" 42 "_s);
        const LoadedSettings loaded = loadSettings(store);
        // A blank face name cannot be shown; an emptied community name is the reader's choice.
        QCOMPARE(loaded.display.fontName, u"Times New Roman"_s);
        QCOMPARE(loaded.communityName, QString());
        QCOMPARE(loaded.bookmarks.id[7], u" 42 "_s);
    }

    void failedWriteIsReported()
    {
        MemorySettingsStore memory;
        memory.failSync = true;
        QVERIFY(!saveSettings(memory, DisplaySettings(), kDefaultCommunityName, BookmarkTable()));

        QTemporaryDir dir;
        QFile blocker(dir.filePath(u"file"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The folder of the settings file is a plain file: nothing can be written there.
        IniSettingsStore ini(dir.filePath(u"file/orvane.ini"_s));
        QVERIFY(!saveSettings(ini, DisplaySettings(), kDefaultCommunityName, BookmarkTable()));
    }

    void communityNameAlone()
    {
        MemorySettingsStore store;
        saveCommunityName(store, u"Springfield"_s);
        QCOMPARE(store.writtenKeys, QStringList { u"Communityname"_s });
        QCOMPARE(store.syncs, 1);
        QCOMPARE(loadSettings(store).communityName, u"Springfield"_s);
    }

    void colourEncoding()
    {
        QCOMPARE(colorFromStored(0x0000FF), QColor(255, 0, 0));
        QCOMPARE(colorFromStored(0x00FF00), QColor(0, 255, 0));
        QCOMPARE(colorFromStored(0xFF0000), QColor(0, 0, 255));
        QCOMPARE(colorToStored(QColor(255, 128, 128)), 0x8080FF);
        QCOMPARE(colorToStored(QColor(Qt::blue)), 16711680);
        QCOMPARE(colorToStored(colorFromStored(0x123456)), 0x123456);
    }
};

QTEST_MAIN(TestSettingsIo)
#include "test_settingsio.moc"
