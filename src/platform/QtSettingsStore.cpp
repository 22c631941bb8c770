/*
 * Wraps a QSettings INI file and keeps it readable by its owner alone. Each constructor opens the
 * file and narrows the permissions of what already exists. get reads one key inside its section
 * group. set writes the value through with sync, and when the write fails it puts back the value
 * held in memory, so a later get matches the file. restrictFile runs again after each successful
 * save, because the first save can create a file the constructor had to skip.
 */
#include "platform/QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>

namespace veltrano {
namespace {

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// 0600 for the file; the folder also needs the owner's execute bit (0700), or the owner could not
// enter it.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnly | QFileDevice::ExeOwner;

}  // namespace

QtSettingsStore::QtSettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"),
                                             QStringLiteral("Veltrano"))) {
    // The folder is the program's own: the verifier of the logon password is nobody else's business.
    const QString folder = QFileInfo(m_settings->fileName()).absolutePath();
    // A folder reached through a symbolic link is left with the permissions it has.
    if (QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink()) QFile::setPermissions(folder, kOwnerOnlyFolder);
    restrictFile();
}

QtSettingsStore::QtSettingsStore(const QString& path) : m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat)) {
    restrictFile();
}

QtSettingsStore::~QtSettingsStore() = default;

void QtSettingsStore::restrictFile() const {
    const QFileInfo file(m_settings->fileName());
    // A file not yet created is skipped here; the first successful set creates it and narrows it
    // then.
    if (file.isFile() && !file.isSymLink()) QFile::setPermissions(file.filePath(), kOwnerOnly);
}

std::string QtSettingsStore::get(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    m_settings->beginGroup(Text(section));
    const QVariant v = m_settings->value(Text(key));
    m_settings->endGroup();
    // An absent key gives an invalid QVariant and so the default, while a stored empty string is
    // valid and comes back empty.
    return v.isValid() ? v.toString().toStdString() : std::string(defaultValue);
}

Status QtSettingsStore::set(std::string_view section, std::string_view key, std::string_view value) {
    m_settings->beginGroup(Text(section));
    // Read before it is overwritten, so that a failed save can restore it.
    const QVariant previous = m_settings->value(Text(key));
    m_settings->setValue(Text(key), Text(value));
    m_settings->endGroup();
    m_settings->sync();
    // sync writes at once; only its status tells whether the file took the value.
    if (m_settings->status() == QSettings::NoError) {
        restrictFile();
        return Ok();
    }
    // QSettings would go on answering with the value it could not write; take it back, so that
    // what the store answers is what the file holds.
    m_settings->beginGroup(Text(section));
    // A key that had no value is removed again, so get goes back to answering the default.
    if (previous.isValid())
        m_settings->setValue(Text(key), previous);
    else
        m_settings->remove(Text(key));
    m_settings->endGroup();
    // A FormatError names a file QSettings cannot parse; any other status reads as a file it
    // cannot write.
    const char* why = m_settings->status() == QSettings::FormatError ? "it is not a settings file it can read"
                                                                     : "it cannot be written";
    return Error{0, "The settings file '" + QDir::toNativeSeparators(m_settings->fileName()).toStdString() +
                        "' could not be saved: " + why + "."};
}

}  // namespace veltrano
