#include "platform/QtSettingsStore.h"

namespace veltrano {
namespace {

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

}  // namespace

QtSettingsStore::QtSettingsStore()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("Veltrano")) {}

QtSettingsStore::QtSettingsStore(const QString& path) : m_settings(path, QSettings::IniFormat) {}

std::string QtSettingsStore::get(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    m_settings.beginGroup(Text(section));
    const QVariant v = m_settings.value(Text(key));
    m_settings.endGroup();
    return v.isValid() ? v.toString().toStdString() : std::string(defaultValue);
}

void QtSettingsStore::set(std::string_view section, std::string_view key, std::string_view value) {
    m_settings.beginGroup(Text(section));
    m_settings.setValue(Text(key), Text(value));
    m_settings.endGroup();
    m_settings.sync();
}

}  // namespace veltrano
