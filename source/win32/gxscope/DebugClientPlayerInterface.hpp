#pragma once
// The player's position and attributes. The caller holds the host lock.

class IDebugHost;

class DebugClientPlayerInterface
{
public:
   explicit DebugClientPlayerInterface(IDebugHost* host)
      : m_host(host)
   {
   }

   // 0 x, 1 y, 2 z, 3 heading
   double GetPosInfo(unsigned int index);
   void SetPosInfo(unsigned int index, double value);

   unsigned int GetAttribute(unsigned int attribute);
   void SetAttribute(unsigned int attribute, unsigned int value);
   unsigned int GetAttrCount() const { return c_attributeCount; }

   // moves the player to a level and a point on it, at the floor's height
   void Teleport(unsigned int level, double x, double y);

   static constexpr unsigned int c_posInfoCount = 4;
   static constexpr unsigned int c_attributeCount = 42;
   static constexpr unsigned int c_attributeMapLevel = 4;

private:
   IDebugHost* m_host;
};
