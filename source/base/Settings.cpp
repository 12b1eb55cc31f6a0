/*
 * Implements the settings store. One table gives each key its name in grottix.cfg and its default
 * value. The constructor seeds the defaults from that table. Every setter stores text, and each
 * getter parses that text when it is read. Load and Save exchange values with a ConfigFile by
 * mapping its names through the same table, and Save rewrites only the names that the old file
 * already holds.
 */
#include "base/Settings.hpp"
#include "base/Assert.hpp"
#include "base/ConfigFile.hpp"
#include "base/StringFunctions.hpp"

#include <cstdlib>
#include <iterator>

namespace Base
{
   namespace
   {
      struct KeyInfo
      {
         // Only the key gets a default member value; every table entry spells out all three
         // fields.
         SettingsKey key = settingUnderworldPath;
         const char* name;          ///< nullptr: not in grottix.cfg
         const char* defaultValue;  ///< nullptr: no value
      };

      // Lookups scan this table linearly, so its order does not matter. Keys with a nullptr name
      // can never be matched by FindKeyByName, so neither Load nor Save touches them.
      const KeyInfo c_keyTable[] =
      {
         { settingUnderworldPath, nullptr, nullptr },
         { settingUw1Path, "uw1-path", nullptr },
         { settingUw2Path, "uw2-path", nullptr },
         { settingUw1IsUwdemo, nullptr, nullptr },
         { settingGxdataPath, "gxdata-path", "./data/" },
         { settingSavegameFolder, "savegame-folder", "./savegames/" },
         { settingCustomKeymap, "custom-keymap", nullptr },
         { settingEnableGrottixFeatures, "enable-grottix-features", nullptr },
         { settingGamePrefix, nullptr, nullptr },
         { settingScreenResolution, "screen-resolution", nullptr },
         { settingSmoothUI, "smooth-ui", nullptr },
         { settingFullscreen, "fullscreen", "false" },
         { settingCutsceneNarration, "cutscene-narration", "sound" },
         { settingAudioEnabled, "audio-enabled", nullptr },
         { settingWin32MidiDevice, "win32-midi-device", "-1" },
      };
   }

   Settings::Settings()
   {
      // Keys without a default get no entry, so until set, GetString gives "", GetInt gives 0 and
      // GetBool gives false.
      for (const KeyInfo& info : c_keyTable)
         if (info.defaultValue != nullptr)
            m_values[info.key] = info.defaultValue;
   }

   void Settings::SetValue(SettingsKey key, const std::string& value)
   {
      m_values[key] = value;
   }

   void Settings::SetValue(SettingsKey key, const char* value)
   {
      // A nullptr value still creates an entry, holding the empty text.
      m_values[key] = value != nullptr ? value : "";
   }

   void Settings::SetValue(SettingsKey key, bool value)
   {
      m_values[key] = value ? "true" : "false";
   }

   void Settings::SetValue(SettingsKey key, int value)
   {
      m_values[key] = std::to_string(value);
   }

   std::string Settings::GetString(SettingsKey key) const
   {
      auto iter = m_values.find(key);
      return iter != m_values.end() ? iter->second : std::string();
   }

   int Settings::GetInt(SettingsKey key) const
   {
      auto iter = m_values.find(key);
      if (iter == m_values.end())
         return 0;
      // atoi reads a leading number and yields 0 for text that starts with none, so "-1" gives -1
      // and "abc" gives 0.
      return std::atoi(iter->second.c_str());
   }

   bool Settings::GetBool(SettingsKey key) const
   {
      auto iter = m_values.find(key);
      if (iter == m_values.end())
         return false;

      // A copy is lowercased so that the stored value keeps its case; "YES" gives true, while "on"
      // gives false.
      std::string value = iter->second;
      String::Lowercase(value);
      return value == "true" || value == "1" || value == "yes";
   }

   // Gives nullptr both for keys that the program alone sets and for keys missing from the table.
   const char* Settings::GetKeyName(SettingsKey key)
   {
      for (const KeyInfo& info : c_keyTable)
         if (info.key == key)
            return info.name;
      return nullptr;
   }

   bool Settings::FindKeyByName(const std::string& name, SettingsKey& key)
   {
      for (const KeyInfo& info : c_keyTable)
      {
         if (info.name != nullptr && name == info.name)
         {
            key = info.key;
            return true;
         }
      }
      return false;
   }

   void Settings::Load(const std::string& filename)
   {
      ConfigFile configFile;
      configFile.Load(filename);

      for (const auto& [name, value] : configFile.GetValueMap())
      {
         // Initialized because FindKeyByName leaves the key untouched when the name is unknown.
         SettingsKey key = settingUnderworldPath;
         if (!FindKeyByName(name, key))
            GxAssertMsg(false, ("unknown setting name in config file: " + name).c_str());

         SetValue(key, value);
      }
   }

   void Settings::Save(const std::string& newFilename, const std::string& oldFilename) const
   {
      ConfigFile configFile;
      configFile.Load(oldFilename);

      // The old file is loaded so that its names and their order are kept; the values are replaced
      // in place through the map reference.
      for (auto& [name, value] : configFile.GetValueMap())
      {
         SettingsKey key = settingUnderworldPath;
         if (!FindKeyByName(name, key))
            GxAssertMsg(false, ("unknown setting name in config file: " + name).c_str());

         // A key that has no value is written as the empty text.
         value = GetString(key);
      }

      configFile.Rewrite(oldFilename, newFilename);
   }

} // namespace Base
