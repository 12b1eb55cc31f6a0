#pragma once
// The game strings view (dialog 102): a chooser of the string blocks the host
// offers and a list of the chosen block's strings with their numbers. It is
// filled when it is registered and again on every choice of a block; it
// handles no notification.

#include "DebugWindowBase.hpp"

#include "toolkit/Controls.hpp"
#include "toolkit/Dialog.hpp"

class GameStringsView : public Toolkit::Dialog, public DebugWindowBase
{
public:
   // stores the frame and fills the block chooser
   void InitDebugWindow(IMainFrame* mainFrame) override;

   // reads block blockId from the host into the list
   void ShowBlock(unsigned int blockId);

   HWND GetBlockChooser() const { return m_blocks.GetHandle(); }
   HWND GetStringList() const { return m_strings.GetHandle(); }

   // the most blocks the chooser takes from a host
   static const unsigned int c_maxBlocks = 0x10000;

protected:
   bool OnInitDialog() override;
   LRESULT OnCommand(UINT id, UINT code, HWND control) override;

private:
   void FillBlockChooser();

   Toolkit::ComboBox m_blocks;
   Toolkit::ListView m_strings;
};
