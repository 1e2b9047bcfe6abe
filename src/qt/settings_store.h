// The per-user settings store of the desktop program: QSettings in INI form in the user's
// configuration folder, organisation "Ovrin", application as the caller names it, one INI
// section per settings section.
#pragma once

#include "shell/settings_store.h"

namespace ovrin::qt {

class QtSettingsStore : public SettingsStore {
public:
    std::string GetSetting(const std::string& strAppName, const std::string& strSection,
                           const std::string& strKey, const std::string& strDefault) override;
    void SaveSetting(const std::string& strAppName, const std::string& strSection,
                     const std::string& strKey, const std::string& strSetting) override;
};

}  // namespace ovrin::qt
