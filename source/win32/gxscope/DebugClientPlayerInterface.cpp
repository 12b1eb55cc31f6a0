/*
 * Forwards the player's position and attributes to the host one value at a time; Teleport combines
 * these setters to move the player.
 */
#include "DebugClientPlayerInterface.hpp"
#include "IDebugHost.hpp"

double DebugClientPlayerInterface::GetPosInfo(unsigned int index)
{
   return m_host->GetPlayerPosInfo(index);
}

void DebugClientPlayerInterface::SetPosInfo(unsigned int index, double value)
{
   m_host->SetPlayerPosInfo(index, value);
}

unsigned int DebugClientPlayerInterface::GetAttribute(unsigned int attribute)
{
   return m_host->GetPlayerAttribute(attribute);
}

void DebugClientPlayerInterface::SetAttribute(unsigned int attribute, unsigned int value)
{
   m_host->SetPlayerAttribute(attribute, value);
}

void DebugClientPlayerInterface::Teleport(unsigned int level, double x, double y)
{
   // The level attribute is set before x, y and z. z is the target level's tile height at (x, y),
   // so the player lands on that level's floor, and the heading at index 3 keeps its old value.
   SetAttribute(c_attributeMapLevel, level);
   SetPosInfo(0, x);
   SetPosInfo(1, y);
   SetPosInfo(2, m_host->GetTileHeight(level, x, y));
}
