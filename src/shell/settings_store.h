// The per-user settings store: texts addressed by application, section and key. Reading a
// missing key gives the default the caller passes. MemorySettingsStore keeps the texts for the
// run only, for a program (or a test) without a real store.
#pragma once

#include <map>
#include <string>
#include <tuple>

namespace ovrin {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::string GetSetting(const std::string& strAppName, const std::string& strSection,
                                   const std::string& strKey, const std::string& strDefault) = 0;
    virtual void SaveSetting(const std::string& strAppName, const std::string& strSection,
                             const std::string& strKey, const std::string& strSetting) = 0;
};

class MemorySettingsStore : public SettingsStore {
public:
    std::string GetSetting(const std::string& strAppName, const std::string& strSection,
                           const std::string& strKey, const std::string& strDefault) override {
        const auto found = mTexts.find({strAppName, strSection, strKey});
        return found != mTexts.end() ? found->second : strDefault;
    }
    void SaveSetting(const std::string& strAppName, const std::string& strSection,
                     const std::string& strKey, const std::string& strSetting) override {
        mTexts[{strAppName, strSection, strKey}] = strSetting;
    }

private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> mTexts;
};

}  // namespace ovrin
