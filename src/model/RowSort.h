#pragma once

#include "EditContext.h"

enum class SortKey { GroupAddress, Index };

// Edit > Sort rows by group address / by index: the data rows reordered by the key,
// stably; rows whose key is empty or no valid value go last, in their order, and the
// spare row stays last. The cells are rewritten where they change, so that one undo step
// takes the order back.
void SortRows(EditContext& context, SortKey key);
