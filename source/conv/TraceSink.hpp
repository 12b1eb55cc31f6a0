#pragma once

#include "base/TraceSink.hpp"

namespace Conv
{
   // The machine and the decompiler report their diagnostic texts (trace
   // lines, messages about bad code) through the message sink of base, as
   // every library does; the conversation code names it without its
   // namespace.
   using Base::Emit;
   using Base::TraceSink;

} // namespace Conv
