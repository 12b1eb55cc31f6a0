// The last pass over a function: its head, the braces, the declarations of
// its locals and arrays, and the empty line after it.
#include "conv/CodeGraph.hpp"
#include "conv/ListingNames.hpp"
#include "conv/ListingForms.hpp"
#include "base/Assert.hpp"
#include "base/StringFunctions.hpp"

#include <iterator>

using Conv::CodeGraph;
namespace ListingLines = Conv::ListingLines;

std::string CodeGraph::GetTypeName(DataType type)
{
   switch (type)
   {
   case dataTypeVoid:
      return "void";
   case dataTypeInt:
      return "int";
   case dataTypeString:
      return "string";
   default:
      GxAssert(false);
      return std::string();
   }
}

void CodeGraph::AddFunctionText(FunctionInfo& funcInfo)
{
   GraphIterator start = FindPos(funcInfo.start_pos);
   const GraphItem& startItem = *start;
   GxAssert(startItem.m_type == typeFuncStart);

   std::string head = GetTypeName(funcInfo.return_type) + " " + startItem.m_labelName + "(";
   for (size_t index = 0; index < funcInfo.param_types.size(); ++index)
   {
      head += GetTypeName(funcInfo.param_types[index]);
      head += " " + ListingNames::Param(static_cast<unsigned int>(index + 1));
      if (index + 1 < funcInfo.param_types.size())
         head += ", ";
   }
   head += ")" + ListingNames::ReferencedComment(startItem.m_xrefCount);

   // everything goes in front of the start item, so the lines keep this order
   AddIndentedStatement(start, head, true, 0, 0);
   AddIndentedStatement(start, "{", true, 0, 1);

   for (size_t index = 0; index < funcInfo.locals_types.size(); ++index)
   {
      DataType type = funcInfo.locals_types[index];
      if (type == dataTypeUnknown)
         continue;

      AddStatement(start, GetTypeName(type) + " " + ListingNames::Local(static_cast<unsigned int>(index)) + ";", true);
   }

   for (const ArrayInfo& array_info : funcInfo.array_info)
   {
      GxAssert(array_info.local_start <= funcInfo.locals_types.size());

      // an array that starts right after the last local has no type entry;
      // like an array whose first local got no type, it is not declared
      if (array_info.local_start == funcInfo.locals_types.size())
         continue;

      DataType type = funcInfo.locals_types[array_info.local_start];
      if (type == dataTypeUnknown)
         continue;

      AddStatement(start, GetTypeName(type) + " " + ListingNames::Local(array_info.local_start) + "[" +
         std::to_string(array_info.total_size) + "];", true);
   }

   GraphIterator end = FindPos(funcInfo.end_pos);
   while (end != m_graph.end() && end->m_type != typeFuncEnd)
      ++end;
   GxAssert(end != m_graph.end());

   AddIndentedStatement(end, ListingLines::FunctionClosing(), true, -1, 0);

   // the empty line after the function, in front of its BPTOSP, which
   // always follows the end item
   GraphIterator afterEnd = std::next(end);
   GxAssert(afterEnd != m_graph.end());
   AddStatement(afterEnd, "", true);
}
