/*
 * Keeps enabled, checked and changed flags per command id in an ordered map. Enable and Check set
 * changed when the value differs or force is given, and it stays set until TakeChangedCommands
 * collects and clears it, so several changes between two collections are reported once.
 */
#include "UpdateUI.hpp"

namespace Toolkit
{
   void UpdateUI::AddCommand(unsigned int id)
   {
      // emplace leaves an existing entry alone, so adding a command again keeps its state; a new
      // one starts enabled, unchecked and unchanged.
      m_commands.emplace(id, State());
   }

   bool UpdateUI::HasCommand(unsigned int id) const
   {
      return m_commands.find(id) != m_commands.end();
   }

   void UpdateUI::Enable(unsigned int id, bool enable, bool force)
   {
      auto iter = m_commands.find(id);
      if (iter == m_commands.end())
         return;

      State& state = iter->second;
      // Changed stays set until taken: Enable(false) then Enable(true) on an enabled command still
      // reports it, though its state is as before.
      state.changed = state.changed || force || state.enabled != enable;
      state.enabled = enable;
   }

   void UpdateUI::Check(unsigned int id, bool check, bool force)
   {
      auto iter = m_commands.find(id);
      if (iter == m_commands.end())
         return;

      State& state = iter->second;
      state.changed = state.changed || force || state.checked != check;
      state.checked = check;
   }

   bool UpdateUI::IsEnabled(unsigned int id) const
   {
      auto iter = m_commands.find(id);
      return iter != m_commands.end() && iter->second.enabled;
   }

   bool UpdateUI::IsChecked(unsigned int id) const
   {
      auto iter = m_commands.find(id);
      return iter != m_commands.end() && iter->second.checked;
   }

   std::vector<unsigned int> UpdateUI::TakeChangedCommands()
   {
      std::vector<unsigned int> changed;
      // The map's order gives the ids in ascending order.
      for (auto& [id, state] : m_commands)
      {
         if (state.changed)
         {
            changed.push_back(id);
            state.changed = false;
         }
      }
      return changed;
   }
}
