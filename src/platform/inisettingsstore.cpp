#include "platform/qtservices.h"

#include <QStringList>

namespace tessaly {

namespace {

// QSettings keys are case-sensitive on this platform; the store's are not. The exact spelling
// wins when both are there.
QString storedKeyName(const QSettings& settings, const QString& key)
{
    const QStringList keys = settings.childKeys();
    if (keys.contains(key))
        return key;
    for (const QString& k : keys) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    }
    return QString();
}

} // namespace

IniSettingsStore::IniSettingsStore() = default;

IniSettingsStore::IniSettingsStore(const QString& fileName)
    : m_fileName(fileName)
{
}

QString IniSettingsStore::standardFileName(const QString& app)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, app, app).fileName();
}

QSettings& IniSettingsStore::settingsFor(const QString& app) const
{
    if (!m_settings || (m_fileName.isEmpty() && app != m_app)) {
        if (m_settings)
            m_settings->sync();
        if (m_fileName.isEmpty())
            m_settings = std::make_unique<QSettings>(
                QSettings::IniFormat, QSettings::UserScope, app, app);
        else
            m_settings = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
        m_app = app;
    }
    return *m_settings;
}

QString IniSettingsStore::read(const QString& app, const QString& section, const QString& key,
    const QString& defaultValue) const
{
    QSettings& settings = settingsFor(app);
    settings.beginGroup(section);
    const QString name = storedKeyName(settings, key);
    QString result = defaultValue;
    if (!name.isEmpty()) {
        const QVariant value = settings.value(name);
        // A hand-edited line with bare commas comes back as a list.
        if (value.typeId() == QMetaType::QStringList)
            result = value.toStringList().join(QStringLiteral(", "));
        else
            result = value.toString();
    }
    settings.endGroup();
    return result;
}

void IniSettingsStore::write(const QString& app, const QString& section, const QString& key,
    const QString& value)
{
    QSettings& settings = settingsFor(app);
    settings.beginGroup(section);
    // One value per key, whatever spelling it was stored under before.
    for (const QString& k : settings.childKeys()) {
        if (k != key && k.compare(key, Qt::CaseInsensitive) == 0)
            settings.remove(k);
    }
    settings.setValue(key, value);
    settings.endGroup();
}

bool IniSettingsStore::sync()
{
    if (!m_settings)
        return true;
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString IniSettingsStore::fileName() const
{
    if (!m_fileName.isEmpty())
        return m_fileName;
    return m_settings ? m_settings->fileName() : QString();
}

} // namespace tessaly
