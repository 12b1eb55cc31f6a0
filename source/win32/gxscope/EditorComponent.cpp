/*
 * Ties the editing library's load to this object's lifetime; a failed load leaves nothing to free.
 */
#include "EditorComponent.hpp"

EditorComponent::EditorComponent()
   : m_library(::LoadLibraryW(L"Scintilla.dll"))
{
}

EditorComponent::~EditorComponent()
{
   if (m_library != nullptr)
      ::FreeLibrary(m_library);
}
