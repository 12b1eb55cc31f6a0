#pragma once
// The update-UI map: the enabled and checked states of the commands listed in
// it. Changing a command that is not listed has no effect. A forced change is
// marked for immediate display; the idle handler shows the others.

#include <map>
#include <vector>

namespace Toolkit
{
   class UpdateUI
   {
   public:
      void AddCommand(unsigned int id);
      bool HasCommand(unsigned int id) const;

      void Enable(unsigned int id, bool enable, bool force = false);
      void Check(unsigned int id, bool check, bool force = false);

      // false for commands not in the map
      bool IsEnabled(unsigned int id) const;
      bool IsChecked(unsigned int id) const;

      // the commands changed since the last call, in id order
      std::vector<unsigned int> TakeChangedCommands();

   private:
      struct State
      {
         bool enabled = true;
         bool checked = false;
         bool changed = false;
      };

      std::map<unsigned int, State> m_commands;
   };
}
