#pragma once

#include <map>
#include <string>

namespace Base
{
   /// Keys of the settings store; the names in grottix.cfg are in Settings.cpp.
   enum SettingsKey
   {
      settingUnderworldPath = 0,        ///< folder of the game in use ("%uw-path%")
      settingUw1Path = 1,
      settingUw2Path = 2,
      settingUw1IsUwdemo = 3,           ///< set by game detection
      settingGxdataPath = 4,
      settingSavegameFolder = 5,
      settingCustomKeymap = 6,
      settingEnableGrottixFeatures = 7,
      settingGamePrefix = 8,            ///< "uw_demo", "uw1" or "uw2", set by game detection
      settingScreenResolution = 9,
      settingSmoothUI = 10,
      settingFullscreen = 11,
      settingCutsceneNarration = 12,
      settingAudioEnabled = 13,
      settingWin32MidiDevice = 14,
   };

   enum GameType
   {
      gameUw1 = 0, ///< the first game and its demo
      gameUw2 = 1, ///< the second game
   };

   /// Key-value store of the options; values are kept as text.
   class Settings
   {
   public:
      Settings();

      void SetValue(SettingsKey key, const std::string& value);
      /// without this overload a string literal would pick the bool one
      void SetValue(SettingsKey key, const char* value);
      /// stores "true" or "false"
      void SetValue(SettingsKey key, bool value);
      /// stores the decimal text
      void SetValue(SettingsKey key, int value);

      /// the empty text for a key without value
      std::string GetString(SettingsKey key) const;
      /// the leading decimal number of the value; 0 for a key without value
      int GetInt(SettingsKey key) const;
      /// true for "true", "1" or "yes" in any letter case
      bool GetBool(SettingsKey key) const;

      GameType GetGameType() const { return m_gameType; }
      void SetGameType(GameType gameType) { m_gameType = gameType; }

      /// fills the store from a configuration file; an unknown name fails an assertion
      void Load(const std::string& filename);
      /// rewrites the old configuration file into the new one with the current values
      void Save(const std::string& newFilename, const std::string& oldFilename) const;

      /// the name of a key in grottix.cfg, or nullptr for keys set by the program only
      static const char* GetKeyName(SettingsKey key);
      /// looks up a name of grottix.cfg (case-sensitive); false when unknown
      static bool FindKeyByName(const std::string& name, SettingsKey& key);

   private:
      GameType m_gameType = gameUw1;
      std::map<SettingsKey, std::string> m_values;
   };

} // namespace Base
