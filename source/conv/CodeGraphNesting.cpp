// The checks that keep a listing true: a structure that a pass recovers is
// printed only where its lines nest in the structures found before it and
// lead where the code goes.
#include "conv/CodeGraph.hpp"
#include "conv/ListingForms.hpp"

using Conv::CodeGraph;
using Conv::ListingWord;
namespace ListingLines = Conv::ListingLines;

bool CodeGraph::NestsInFoundStructures(GraphIterator openAt, const std::vector<GraphIterator>& partsAt,
   GraphIterator closeAt, GraphIterator stop)
{
   // The structures found so far nest in each other, so counting their
   // opening and closing lines from the new opening line on tells whether
   // the new structure crosses one of them.
   int depth = 0;
   size_t nextPart = 0;
   for (GraphIterator iter = openAt;; ++iter)
   {
      for (; nextPart < partsAt.size() && partsAt[nextPart] == iter; ++nextPart)
      {
         if (depth != 0)
            return false;
      }

      if (iter == closeAt)
         return depth == 0 && nextPart == partsAt.size();
      // the closing lines of structures that end with the function stand
      // in front of its end item, at its position: the walk passes them
      if (iter == m_graph.end() || (iter->m_pos >= stop->m_pos && iter->m_type != typeStatement))
         return false;
      if (iter->m_type != typeStatement)
         continue;

      switch (iter->statement_data.role)
      {
      case roleOpen:
         ++depth;
         break;
      case roleClose:
         if (depth == 0)
            return false;
         --depth;
         break;
      case roleCase:
      case roleDefault:
      case roleElse:
      case roleElseJump:
         // a part of a structure that began before the new one
         if (depth == 0)
            return false;
         break;
      case roleNone:
         break;
      }
   }
}

bool CodeGraph::MayEndInFrontOf(const GraphItem& item)
{
   if (item.m_type != typeStatement)
      return true;

   StatementRole role = item.statement_data.role;
   return role != roleCase && role != roleElse;
}

bool CodeGraph::ClosesInFrontOfItsEnd(const GraphItem& item)
{
   // a loop's closing line stands for the instruction at its position: the
   // jump back of a while, the test of a do-while
   return item.m_type == typeStatement && item.statement_data.role == roleClose &&
      (item.statement_data.statement == ListingLines::Closing(ListingWord::ifCondition) ||
      item.statement_data.statement == ListingLines::Closing(ListingWord::switchSubject));
}

CodeGraph::GraphIterator CodeGraph::EndAnchor(GraphIterator openAt, GraphIterator end)
{
   for (GraphIterator anchor = end;; ++anchor)
   {
      if (anchor == m_graph.end() || anchor->m_pos != end->m_pos || !ClosesInFrontOfItsEnd(*anchor))
         return anchor;

      // a closing line of a structure that opened after openAt, which is
      // still open when the walk reaches its closing line
      int depth = 0;
      for (GraphIterator iter = openAt; iter != anchor; ++iter)
      {
         if (iter->m_type == typeStatement && iter->statement_data.role == roleOpen)
            ++depth;
         else if (iter->m_type == typeStatement && iter->statement_data.role == roleClose)
            --depth;
      }
      if (depth <= 0)
         return anchor;
   }
}

CodeGraph::GraphIterator CodeGraph::LabelAnchor(Uint16 pos)
{
   GraphIterator anchor = FindPos(pos);
   while (anchor != m_graph.end() && anchor->m_pos == pos && anchor->m_type == typeStatement &&
      (anchor->statement_data.role == roleDefault || anchor->statement_data.role == roleElse ||
      ClosesInFrontOfItsEnd(*anchor)))
   {
      ++anchor;
   }
   return anchor;
}

void CodeGraph::AddLabelLine(Uint16 targetPos, const std::string& label)
{
   // the label line prints the label: an item of the position that still
   // carries it, an instruction or an expression left as it is, would print
   // it a second time, and a label set twice does not compile
   for (GraphIterator iter = FindPos(targetPos); iter != m_graph.end() && iter->m_pos == targetPos; ++iter)
   {
      if ((iter->m_type == typeOpcode || iter->m_type == typeExpression) && iter->m_labelName == label)
         iter->m_labelName.clear();
   }

   GraphIterator anchor = LabelAnchor(targetPos);

   // the first jump to a target makes its label line
   std::string line = label + ":;";
   if (anchor->m_type == typeStatement && anchor->statement_data.statement == line)
      return;

   AddIndentedStatement(anchor, line, false, -1, 1);
}

bool CodeGraph::IsJumpTargetBetween(Uint16 after, Uint16 upTo) const
{
   for (size_t pos = size_t(after) + 1; pos <= upTo && pos < m_jumpRefs.size(); ++pos)
   {
      if (m_jumpRefs[pos] != 0)
         return true;
   }
   return false;
}
