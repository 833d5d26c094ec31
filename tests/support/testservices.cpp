#include "support/testservices.h"

#include "platform/qtservices.h"

#include <QDebug>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>

namespace tessaly::test {

namespace {

    QString storeKey(const QString& app, const QString& section, const QString& key)
    {
        return (app + QLatin1Char('/') + section + QLatin1Char('/') + key).toLower();
    }

    const QString kApp = QStringLiteral("orvane");
    const QString kSection = QStringLiteral("Settings");

} // namespace

QString MemorySettingsStore::read(const QString& app, const QString& section, const QString& key,
    const QString& defaultValue) const
{
    readKeys.append(key);
    return m_values.value(storeKey(app, section, key), defaultValue);
}

void MemorySettingsStore::write(
    const QString& app, const QString& section, const QString& key, const QString& value)
{
    ++writes;
    writtenKeys.append(key);
    m_values.insert(storeKey(app, section, key), value);
}

bool MemorySettingsStore::contains(const QString& key) const
{
    return m_values.contains(storeKey(kApp, kSection, key));
}

QString MemorySettingsStore::value(const QString& key) const
{
    return m_values.value(storeKey(kApp, kSection, key));
}

PdfPrinter::PdfPrinter() = default;

QString PdfPrinter::printPages(
    const PrintSetup& setup, int pageCount, const std::function<QWidget&(int)>& page)
{
    const QString file = m_dir.filePath(QStringLiteral("print-%1.pdf").arg(files.size() + 1));
    files.append(file);
    copies.append(setup.copies);
    orientations.append(setup.orientation);
    PrintSetup toFile = setup;
    toFile.printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    toFile.printer->setOutputFormat(QPrinter::PdfFormat);
    toFile.printer->setOutputFileName(file);
    toFile.printer->setCopyCount(setup.copies);
    toFile.printer->setPageOrientation(setup.orientation == PageOrientation::Landscape
            ? QPageLayout::Landscape
            : QPageLayout::Portrait);
    return QtPrinter().printPages(toFile, pageCount, page);
}

QString pdfText(const QString& pdfPath)
{
    QProcess process;
    process.start(
        QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdfPath, QStringLiteral("-") });
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << "pdftotext failed on" << pdfPath << process.readAllStandardError();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfInfo(const QString& pdfPath, const QString& key)
{
    QProcess process;
    process.start(
        QStringLiteral("pdfinfo"), { QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath });
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << "pdfinfo failed on" << pdfPath << process.readAllStandardError();
        return QString();
    }
    const QString label = key + QLatin1Char(':');
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(label))
            return line.mid(label.size()).trimmed();
    }
    return QString();
}

QStringList pdfPages(const QString& pdfPath)
{
    // pdftotext ends every page with a form feed.
    QStringList pages = pdfText(pdfPath).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace tessaly::test
