// How an EQ window draws a band of a given PeqType: the response section it
// is computed with and the kind of its parameter text. A type the band list
// does not have (from a file or the device) is drawn flat and labelled like
// a peak.
#pragma once

#include <cstddef>

#include "device/shared_constants.h"
#include "eqview/filter_block.h"

inline bool IsListedPeqType(int type) {
  return type >= 0 && type < static_cast<int>(PeqBlockTypeTable.size());
}
inline int BlockTypeOf(int type) {
  return IsListedPeqType(type) ? PeqBlockTypeTable[static_cast<std::size_t>(type)] : kFlat;
}
inline int TextKindOf(int type) { return IsListedPeqType(type) ? type : 0; }
