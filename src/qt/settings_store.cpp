/*
 * Reads and writes single settings through QSettings, opening a fresh per-user, INI-format
 * QSettings for organisation "Ovrin" and the named application on each call.
 */
#include "qt/settings_store.h"

#include <QSettings>

#include "qt/text_convert.h"

namespace ovrin::qt {
namespace {

// Section "Window" and key "Left" become "Window/Left", which QSettings stores as key Left under
// [Window].
QString KeyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

}  // namespace

// Texts keep their bytes (folders are the file system's bytes) through the local encoding.
std::string QtSettingsStore::GetSetting(const std::string& strAppName,
                                        const std::string& strSection, const std::string& strKey,
                                        const std::string& strDefault) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ovrin"),
                       QString::fromStdString(strAppName));
    const QVariant value = settings.value(KeyPath(strSection, strKey));
    // A missing key gives the default; a stored value, even an empty one, wins over it.
    return value.isValid() ? ToLocalPath(value.toString()) : strDefault;
}

void QtSettingsStore::SaveSetting(const std::string& strAppName, const std::string& strSection,
                                  const std::string& strKey, const std::string& strSetting) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ovrin"),
                       QString::fromStdString(strAppName));
    // The value is written when the QSettings object is destroyed at the end of the call.
    settings.setValue(KeyPath(strSection, strKey), FromLocalPath(strSetting));
}

}  // namespace ovrin::qt
